#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "experts/VelmarQXFgenExpert.h"
#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"
#include "hardware/VelmarHardwareInterface.h"
#include "session/ChannelConfigurationLock.h"
#include "session/HardwareSettingsNodes.h"
#include "session/LockstepCommittedDelay.h"
#include "session/QXFgenSession.h"
#include "session/VelmarSessionTransitionAdapter.h"

namespace qxVelmarQXFgenPlugin {

// The driver session of one board: owns the committed-state record and its node tables, the state machine
// and its transition adapter, and the device expert; shares the board object.
//
// It exists complete or not at all: a failing construction step destroys the members built so far in
// reverse order. Destruction programs nothing on the board (a generating board keeps generating; only
// abort stops it) and releases the expert before the nodes, the record and the state machine it uses.
// Same threading as QXFgenSession; the channel-string context and the channel-configuration lock are the
// plug-in session's and outlive this one.
class VelmarQXFgenSession : public QXFgenSession {
public:
    VelmarQXFgenSession(qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
                        const std::string& routingDeviceName, const std::string& devicePath,
                        const std::string& bitfilePath, std::shared_ptr<VelmarHardwareInterface> board,
                        std::uint32_t iviSession, std::int32_t productCode);
    ~VelmarQXFgenSession() override;

    std::shared_ptr<VelmarHardwareInterface> getHardware() override { return board_; }
    std::shared_ptr<HardwareInterface> getHardwareInterface() override { return board_; }
    void updateExpert() override { expert_.invalidateAll(); }
    LockstepCommittedDelay* getLockstepCommittedDelay() override { return &lockstepDelay_; }
    std::uint32_t getCommittedHardwareValue() override { return committedHardwareValue_; }
    void setCommittedHardwareValue(std::uint32_t value) override { committedHardwareValue_ = value; }
    double computeWithExpert() override { return expert_.computeIOConnectorDelay(); }
    amiss::SessionStateTransitionInterface* getStateTransition() override { return &stateMachine_; }
    amiss::SessionStateAccessorInterface* getStateAccessor() override { return &stateMachine_; }

    // The board's device file; empty for a simulated session.
    const std::string& devicePath() const { return devicePath_; }
    HardwareSettings& committedSettings() { return settings_; }
    VelmarQXFgenExpert& expert() { return expert_; }
    VelmarSessionTransitionAdapter& transitionAdapter() { return adapter_; }

private:
    std::string devicePath_;
    std::shared_ptr<VelmarHardwareInterface> board_;
    LockstepCommittedDelay lockstepDelay_;
    VelmarSessionTransitionAdapter adapter_;
    amiss::SmartSessionStateTransition stateMachine_;
    HardwareSettings settings_;
    HardwareSettingsNodes settingsNodes_;
    VelmarQXFgenExpert expert_;
    std::uint32_t committedHardwareValue_;
};

// A session on a real board, brought up from its device path (the channel numbers are the context's).
std::shared_ptr<VelmarQXFgenSession> makeVelmarQXFgenSession(
    const std::string& devicePath, const std::string& routingDeviceName, const std::string& fpgaResourceName,
    qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
    const std::string& bitfilePath, std::uint32_t iviSession, std::int32_t productCode);
// A session on a simulated board of the product code: no device path, routing or bitfile, IVI handle 0.
std::shared_ptr<VelmarQXFgenSession> makeSimulatedVelmarQXFgenSession(
    qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
    std::int32_t productCode);

}  // namespace qxVelmarQXFgenPlugin
