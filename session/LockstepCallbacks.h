#pragma once

#include <string>

#include "hardware/components/sync/ajel/LockstepCallbackInterfaces.h"

namespace qxVelmarQXFgenPlugin {

class QXFgenSession;

// The driver session's side of the synchronisation library's callbacks. Each operation does nothing, and
// answers false, 0 or 0.0, when the incoming status already holds an error (warnings do not stop it);
// otherwise it forwards to the driver session or its attribute registry, and any standard exception
// becomes the status (atat::translateException), so no exception reaches the library. An effect made
// before a failure stays. The session is borrowed and outlives these objects; no lock of their own.

// hasAttribute writes false when the incoming status already holds an error. The setters set through the
// attribute's setter hooks (a text array joined by commas, joinAttributeStrings); the getters refresh a
// computed attribute first and read through the getter hooks. getAttributeViString hands the text and
// its length to the callback with the incoming status; getAttributeViStringArray hands over its
// comma-separated pieces (deliverStringList).
class LockstepAttributeController final : public ajelch::LockstepAttributeController {
public:
    explicit LockstepAttributeController(QXFgenSession* session) : session_(session) {}

    AJEL_ATTRIBUTE_CONTROLLER_OVERRIDES
    // The same as the unsigned 64-bit operations.
    virtual void setAttribute64(const char* channel, std::int32_t id, std::uint64_t value,
                                qxerr::Status* status);
    virtual void getAttribute64(const char* channel, std::int32_t id, std::uint64_t* value,
                                qxerr::Status* status);

private:
    template <typename T>
    void set(const char* channel, std::int32_t id, const T& value, qxerr::Status* status);
    std::string textOf(const char* channel, std::int32_t id);

    QXFgenSession* session_;
};

class LockstepAdjustment final : public ajelch::LockstepAdjustment {
public:
    LockstepAdjustment(LockstepAttributeController* attributeController, QXFgenSession* session)
        : attributeController_(attributeController), session_(session) {}

    void adjustLockstepDelay(std::uint64_t unused, std::uint32_t value, qxerr::Status* status) override;
    // The session's computeSampleClockDelay, which ends in a commit.
    void adjustSampleClockDelay(double delay, double unused, qxerr::Status* status) override;
    // Both reserved operations report -52003.
    void reservedAdjustment1(double a, double b, qxerr::Status* status) override;
    void reservedAdjustment2(qxerr::Status* status) override;

private:
    [[maybe_unused]] LockstepAttributeController* attributeController_;
    QXFgenSession* session_;
};

class LockstepController final : public ajelch::LockstepController {
public:
    explicit LockstepController(QXFgenSession* session) : session_(session) {}

    void initiate(qxerr::Status* status) override;
    void commit(qxerr::Status* status) override;
    // Whether the board is done; false after any failure.
    bool isDone(qxerr::Status* status) override;

private:
    QXFgenSession* session_;
};

class LockstepDriverClient final : public ajelch::LockstepDriverClient {
public:
    explicit LockstepDriverClient(QXFgenSession* session) : session_(session) {}

    void lockstepStep1(std::uint32_t unused, qxerr::Status* status) override;
    void lockstepStep2(std::uint32_t unused, qxerr::Status* status) override;
    void lockstepStep3(std::uint32_t unused, qxerr::Status* status) override;
    // The board has no fourth step: does nothing.
    void lockstepStep4(std::uint32_t unused, qxerr::Status* status) override;
    // The measured time plus the session's committed Lockstep delay; 0 when the measurement fails.
    double reportLockstepTime(qxajel_Word a, qxajel_Word b, qxajel_Word c, qxerr::Status* status) override;

private:
    QXFgenSession* session_;
};

}  // namespace qxVelmarQXFgenPlugin
