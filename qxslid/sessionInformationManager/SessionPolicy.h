#pragma once

#include <cstdint>

#include "qxslid/processChecker/ProcessChecker.h"
#include "qxslid/processChecker/SessionIdentity.h"

namespace qxslid {

class SessionPolicyInterface {
public:
    virtual ~SessionPolicyInterface() = default;
    // Owner and registering process both alive (the owner is tested first).
    virtual bool isSessionAlive(const SessionIdentity& identity, qxerr::Status& status) = 0;
    // Not alive, or registered by this very process.
    virtual bool isStale(const SessionIdentity& identity, qxerr::Status& status) = 0;
    virtual bool kindsConflict(std::int32_t a, std::int32_t b) = 0;
};

// The rules by which sessions of all processes share the boards. Stateless; any thread may call.
class SessionPolicy final : public SessionPolicyInterface {
public:
    explicit SessionPolicy(ProcessCheckerInterface& checker) : checker_(checker) {}
    bool isSessionAlive(const SessionIdentity& identity, qxerr::Status& status) override;
    bool isStale(const SessionIdentity& identity, qxerr::Status& status) override;
    // Equal kinds conflict, and a whole-board reservation conflicts with everything.
    bool kindsConflict(std::int32_t a, std::int32_t b) override;

private:
    ProcessCheckerInterface& checker_;
};

}  // namespace qxslid
