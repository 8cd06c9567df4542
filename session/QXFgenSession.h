#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frameworks/amiss/sessionState/HardwareIsDoneInterface.h"
#include "frameworks/amiss/sessionState/SessionStateAccessorInterface.h"
#include "frameworks/amiss/sessionState/SessionStateTransitionInterface.h"
#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "hardware/VelmarHardwareInterface.h"
#include "qxslid/ChannelStringContext.h"
#include "session/AutoLockstepClient.h"
#include "session/LockstepCommittedDelay.h"

namespace qxVelmarQXFgenPlugin {

// Internal attribute identifiers the session itself reads or refreshes.
inline constexpr std::uint32_t kIOConnectorDelayAttribute = 8795;
inline constexpr std::uint32_t kLockstepPeriodAttribute = 12380;
inline constexpr std::uint32_t kLockstepPeriodMultiplierAttribute = 10706;
inline constexpr std::uint32_t kSampleClockDelayAttribute = 1151003;

// One open generator session as the plug-in session, the driver API and the synchronisation client use it.
// This base keeps the attribute registry and implements the state steps (configuring 1, verified 2,
// committed 4, generating 8) around the state machine, the attribute services and the software triggers;
// the concrete session owns the board, the expert and the committed state and answers the accessors.
//
// Thread: the caller of an exported function, under the IVI session lock; the state machine serialises its
// own steps. No lock of its own. The channel-string context is borrowed and outlives the session.
class QXFgenSession : public amiss::SessionStateTransitionInterface, public amiss::HardwareIsDoneInterface {
public:
    QXFgenSession(qxslid::ChannelStringContext& channelContext, std::uint32_t iviSession);
    QXFgenSession(const QXFgenSession&) = delete;
    QXFgenSession& operator=(const QXFgenSession&) = delete;
    ~QXFgenSession() override;

    // State steps through the state machine; all but verify and abort are refused with 0xBFFA2001 while
    // the board generates and is not done.
    void verify() override;
    void unverify() final { invalidateVerification(); }
    void uncommit() final { invalidateCommit(); }
    virtual void invalidateVerification();
    // When the board reports a calibration change (driver method 0x2F), back to configuring and the
    // self-calibration data reloaded first; then up to committed.
    void commit() override;
    virtual void invalidateCommit();
    // Commits, prepares the engines and starts generation; a calibration change found after the
    // preparation undoes it, reloads and starts over. A failure after the preparation undoes it.
    void initiate() override;
    // Down to committed, then the engines' preparation undone, whatever the state was.
    void abort() override;
    virtual void noOperation() {}
    virtual bool isGenerating();
    bool isHardwareDone() override;

    // Trigger 1004 (start) or 103 (script trigger named by the identifier), only while generating:
    // 0xBFFA9083 otherwise, after the trigger itself has been checked.
    virtual void sendSoftwareEdgeTrigger(std::int32_t trigger, const char* identifier);
    // A null channel name is the empty name.
    virtual bool isAttributeRegistered(const std::int32_t& id, const char* channelName);
    virtual bool hasAttribute(std::int32_t id, const char* channelName);
    // Back to its default; an unknown attribute raises 0xBFFA0012.
    virtual void resetAttribute(const std::int32_t& id, const char* channelName);
    // Back to configuring (0xBFFA2001 while running, nothing reset), then every attribute to its default.
    virtual void resetAllAttributes();
    // Not supported by this base (0xBFFA0011).
    virtual void defineUserStandardWaveform(const char* channels, std::uint32_t count, const double* samples);
    virtual void clearUserStandardWaveform(const char* channels);
    virtual void readCurrentTemperature(double& temperature);
    virtual std::shared_ptr<VelmarHardwareInterface> getHardware() = 0;
    virtual std::shared_ptr<HardwareInterface> getHardwareInterface() = 0;
    // Marks the whole tree for resolution.
    virtual void updateExpert() = 0;
    // The channel numbers of a channel list of this session; null is the empty list.
    virtual std::vector<unsigned int> getChannelNumbers(const char* channels);
    virtual LockstepCommittedDelay* getLockstepCommittedDelay() = 0;
    // The board's driver method 0x2F value that the last commit saw.
    virtual std::uint32_t getCommittedHardwareValue() = 0;
    virtual void setCommittedHardwareValue(std::uint32_t value) = 0;
    // The expert's I/O connector delay in seconds.
    virtual double computeWithExpert() = 0;
    virtual amiss::SessionStateTransitionInterface* getStateTransition() = 0;
    virtual amiss::SessionStateAccessorInterface* getStateAccessor() = 0;

    // Before every attribute read: attribute 8795 takes the expert's current connector delay; any other
    // identifier is left alone.
    void refreshComputedAttribute(std::uint32_t id, const char* channelName);
    // Through the attribute's own setter.
    void setComputedAttribute(std::uint32_t id, const char* channelName, double value);
    // Attribute 12380, refreshed; zero is a fault of the tree (0xBFFA9178).
    double getLockstepPeriod();

    // Lockstep synchronisation, for the synchronisation library's callbacks and the relative-delay export.
    // Sample-clock delay := (delay + committed Lockstep delay) modulo (multiplier x Lockstep period), then
    // commit. A zero multiplier, or a delay that is negative or not a number, is a software fault
    // (0xBFFA9178) and changes nothing.
    virtual void computeSampleClockDelay(double delay);
    // A relative delay in [-period, period] (within the comparison tolerance; else 0xBFFA0010 naming the
    // value and both bounds, also for a value that is not a number); a negative one is taken one period
    // later.
    virtual void adjustSampleClockRelativeDelay(double relativeDelay);
    // The board's sync engine, through the board held for the call.
    virtual void lockstepStep1();
    virtual void lockstepStep2();
    virtual void lockstepStep3();
    virtual void measureLockstepTime(double& time);
    virtual void adjustLockstepDelay(std::uint32_t value);

    atat::AttributeRegistry& attributeRegistry() { return registry_; }
    qxslid::ChannelStringContext& channelContext() { return *channelContext_; }

private:
    void adoptCalibrationChange(VelmarHardwareInterface& board, std::uint32_t value);
    // True when generation started; false when a calibration change sent it back to the start.
    bool tryInitiate(VelmarHardwareInterface& board);

    atat::AttributeRegistry registry_;
    qxslid::ChannelStringContext* channelContext_;
    std::unique_ptr<AutoLockstepClient> lockstepClient_;
};

}  // namespace qxVelmarQXFgenPlugin
