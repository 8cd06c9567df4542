/*
 * Builds the driver session around a board object, real or simulated. Both factory functions
 * obtain the board first and then pass it to the same constructor, so the session works through
 * one hardware interface in either case, and a board that fails to come up leaves no session
 * behind. The constructor wires the state machine, the settings and the expert together.
 */
#include "session/VelmarQXFgenSession.h"

#include <utility>
#include <vector>

#include "hardware/VelmarHardwareFactories.h"
#include "session/SessionErrors.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The braces take the iterator range, so each signed channel index is converted to the unsigned
// type the settings use.
std::vector<std::uint32_t> channelNumbersOf(const qxslid::ChannelStringContext& channelContext) {
    const std::vector<std::int32_t>& channels = channelContext.getCapInfo().channelIndices();
    return {channels.begin(), channels.end()};
}

}  // namespace

// Members are initialised in the order the header declares them, which the references between them
// rely on: the board before the adapter, both before the state machine, and the settings and their
// nodes before the expert. The `board` parameter is empty once moved, so later initialisers use
// board_. The committed hardware value starts as the self-calibration counter read from the board.
VelmarQXFgenSession::VelmarQXFgenSession(qxslid::ChannelStringContext& channelContext,
                                         ChannelConfigurationLock& channelLock,
                                         const std::string& routingDeviceName, const std::string& devicePath,
                                         const std::string& bitfilePath,
                                         std::shared_ptr<VelmarHardwareInterface> board,
                                         std::uint32_t iviSession, std::int32_t productCode)
    : QXFgenSession(channelContext, iviSession),
      devicePath_(devicePath),
      board_(std::move(board)),
      adapter_(*board_),
      stateMachine_(sessionErrors::errorDeviceIsRunning, *board_, adapter_),
      settings_(channelNumbersOf(channelContext)),
      settingsNodes_(settings_),
      expert_(routingDeviceName, bitfilePath, channelContext, channelLock, settings_, settingsNodes_,
              stateMachine_, attributeRegistry(), *board_, iviSession, productCode, lockstepDelay_),
      committedHardwareValue_(board_->readSelfCalibrationCounter()) {
    // Closes a circle the initialisers cannot: the state machine needs the adapter and the expert
    // needs the state machine, so the adapter learns of the expert only once all three exist.
    adapter_.setExpert(&expert_);
}

VelmarQXFgenSession::~VelmarQXFgenSession() = default;

std::shared_ptr<VelmarQXFgenSession> makeVelmarQXFgenSession(
    const std::string& devicePath, const std::string& routingDeviceName, const std::string& fpgaResourceName,
    qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
    const std::string& bitfilePath, std::uint32_t iviSession, std::int32_t productCode) {
    std::shared_ptr<VelmarHardwareInterface> board =
        bringUpVelmarHardware(devicePath, routingDeviceName, fpgaResourceName, bitfilePath,
                              channelContext.getCapInfo().sharedChannelNumbers());
    return std::make_shared<VelmarQXFgenSession>(channelContext, channelLock, routingDeviceName, devicePath,
                                                 bitfilePath, std::move(board), iviSession, productCode);
}

std::shared_ptr<VelmarQXFgenSession> makeSimulatedVelmarQXFgenSession(
    qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
    std::int32_t productCode) {
    // The simulated board takes its channels from the same context as the session, so the two
    // agree on the channel numbers.
    std::shared_ptr<VelmarHardwareInterface> board = makeSimulatedVelmarHardware(
        channelContext.getCapInfo().sharedChannelNumbers(), static_cast<std::uint32_t>(productCode));
    return std::make_shared<VelmarQXFgenSession>(channelContext, channelLock, "", "", "", std::move(board), 0,
                                                 productCode);
}

}  // namespace qxVelmarQXFgenPlugin
