/*
 * Assembles board objects for generation sessions, simulation and calibration. Each route creates
 * a driver proxy, reads the device information through it, prepares a calibration store and passes
 * all three to the board constructor. The generation route adds a download reservation, an FPGA
 * session and optional trigger routing, with scope guards that unwind a partly done assembly. The
 * calibration boards on real hardware share one helper, steered by constants that pair access
 * flags with the data to load.
 */
#include "hardware/VelmarHardwareFactories.h"

#include "hardware/FpgaDownloadReservation.h"
#include "hardware/QxFpgaSessionFactory.h"
#include "hardware/calDataLoad/HardwareCalDataLoading.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "rocout/RoCoSession.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A calibration-session board: its access flags and the blobs it loads (external before self).
struct CalibrationBoardKind {
    // Handed unchanged to the board constructor; the board tests such flags later, as its reset
    // does for generationSession.
    std::uint64_t accessFlags;
    bool loadsExternalCalibration;
    bool loadsSelfCalibration;
};

constexpr CalibrationBoardKind kCalSessionBoard{0, true, true};
// Loads the external constants but not the self-calibration ones, which this board is allowed to
// write.
constexpr CalibrationBoardKind kSelfCalBoard{allowSelfCalibrationWrite, true, false};
// Loads neither blob, so the board starts with a store as its default constructor leaves it.
constexpr CalibrationBoardKind kExternalCalBoard{allowSelfCalibrationWrite | allowExternalCalibrationWrite,
                                                 false, false};
constexpr CalibrationBoardKind kCalUtilityBoard{
    allowSelfCalibrationWrite | allowExternalCalibrationWrite | allowNonvolatileFormat, false, false};

// Both loaders fill the same store, external data first. If a loader throws, the store is released
// and no board is made.
std::shared_ptr<qxvelmarcaldata::VelmarCalData> loadCalibrationStore(VelmarDriverProxyInterface& proxy,
                                                                     bool external, bool self) {
    auto store = std::make_shared<qxvelmarcaldata::VelmarCalData>();
    if (external)
        qxvelmarcaldata::loadExternalCalDataFromHardware(proxy, *store);
    if (self)
        qxvelmarcaldata::loadSelfCalDataFromHardware(proxy, *store);
    return store;
}

// The device information is read before the calibration data, so a board that cannot report its
// capabilities fails before any blob is loaded. The zero and the two null pointers stand for no
// FPGA session, no session guard and no routing.
std::shared_ptr<VelmarHardware> makeCalibrationBoard(const std::string& devicePath,
                                                     const std::vector<std::uint32_t>& channels,
                                                     const CalibrationBoardKind& kind) {
    const std::shared_ptr<VelmarDriverProxyInterface> proxy = VelmarDriverProxy::create(devicePath);
    const VelmarHardwareDeviceInfo info = readVelmarHardwareDeviceInfo(*proxy);
    auto store = loadCalibrationStore(*proxy, kind.loadsExternalCalibration, kind.loadsSelfCalibration);
    return std::make_shared<VelmarHardware>(kind.accessFlags, proxy, std::move(store), info,
                                            std::make_shared<ChannelList>(channels), 0, nullptr, nullptr);
}

// A null result is a regular outcome, not an error: the board tests its routing resources before
// each use when it applies settings or resets. A routing device name alone is not enough, the
// board must report trigger routing as well.
std::shared_ptr<RoCoResources> makeRoutingResources(const VelmarHardwareDeviceInfo& info,
                                                    const std::string& routingDeviceName,
                                                    const std::vector<std::uint32_t>& channels) {
    if (info.triggerRoutingFlag == 0 || routingDeviceName.empty())
        return nullptr;
    return std::make_shared<RoCoResources>(routingDeviceName, std::make_unique<rocout::RoCoSession>(),
                                           channels);
}

}  // namespace

std::shared_ptr<VelmarHardware> bringUpVelmarHardware(const std::string& devicePath,
                                                      const std::string& routingDeviceName,
                                                      const std::string& fpgaResourceName,
                                                      const std::string& bitfilePath,
                                                      std::shared_ptr<ChannelList> channels) {
    const std::shared_ptr<VelmarDriverProxyInterface> proxy = VelmarDriverProxy::create(devicePath);
    reserveFpgaDownload(proxy);
    // Created only after the reservation succeeded, so a failed reservation is not released. This
    // guard stays local, which ends the reservation when the function returns as well as when a
    // later step throws.
    const auto reservation = makeScopeExitCleanupOperation(&releaseFpgaDownloadReservation, proxy);
    // An empty bitfile path means no FPGA session; the session number is then 0, and the guard
    // below is bound to that 0.
    const std::uint32_t fpgaSession =
        bitfilePath.empty() ? 0 : openFpgaSession(fpgaResourceName, bitfilePath);
    // Unlike the reservation guard, this one is also passed to the board, so the session can
    // outlive this function. If a later step throws, the guard closes the session during
    // unwinding, and since it was declared after the reservation guard, it does so before the
    // reservation is released.
    const auto fpgaSessionGuard = makeScopeExitCleanupOperation(&closeFpgaSession, fpgaSession);
    const VelmarHardwareDeviceInfo info = readVelmarHardwareDeviceInfo(*proxy);
    // Needs the device information for the routing flag and reads the channel list, which must
    // therefore not be null. The list is moved away only in the final constructor call.
    auto routing = makeRoutingResources(info, routingDeviceName, *channels);
    auto store = loadCalibrationStore(*proxy, true, true);
    return std::make_shared<VelmarHardware>(generationSession, proxy, std::move(store), info,
                                            std::move(channels), fpgaSession, fpgaSessionGuard,
                                            std::move(routing));
}

std::shared_ptr<VelmarHardware> bringUpVelmarHardware(const std::string& devicePath,
                                                      const std::string& routingDeviceName,
                                                      const std::string& fpgaResourceName,
                                                      const std::string& bitfilePath,
                                                      const std::vector<std::uint32_t>& channels) {
    return bringUpVelmarHardware(devicePath, routingDeviceName, fpgaResourceName, bitfilePath,
                                 std::make_shared<ChannelList>(channels));
}

std::shared_ptr<VelmarHardware> makeSimulatedVelmarHardware(std::shared_ptr<ChannelList> channels,
                                                            std::uint32_t productCode) {
    const std::shared_ptr<VelmarDriverProxyInterface> proxy = SimulatedVelmarDriverProxy::create(productCode);
    const VelmarHardwareDeviceInfo info = readVelmarHardwareDeviceInfo(*proxy);
    // The default calibration covers every channel the simulated board reports, not just those of
    // the session: with a channel count of 2 the list is 0 and 1, even if the session uses channel
    // 1 alone.
    std::vector<std::uint16_t> boardChannels;
    for (std::uint64_t channel = 0; channel < info.channelCount; ++channel)
        boardChannels.push_back(static_cast<std::uint16_t>(channel));
    auto store = std::make_shared<qxvelmarcaldata::VelmarCalData>(
        qxvelmarcaldata::createDefaultCalData(boardChannels));
    // The access flags are 0, and there is neither an FPGA session nor routing, so the board
    // depends only on the simulated proxy.
    return std::make_shared<VelmarHardware>(0, proxy, std::move(store), info, std::move(channels), 0, nullptr,
                                            nullptr);
}

std::shared_ptr<VelmarHardware> makeSimulatedVelmarHardware(const std::vector<std::uint32_t>& channels,
                                                            std::uint32_t productCode) {
    return makeSimulatedVelmarHardware(std::make_shared<ChannelList>(channels), productCode);
}

std::shared_ptr<VelmarHardware> makeVelmarHardwareForCalSession(const std::string& devicePath,
                                                                const std::vector<std::uint32_t>& channels) {
    return makeCalibrationBoard(devicePath, channels, kCalSessionBoard);
}

std::shared_ptr<VelmarHardware> makeVelmarHardwareForSelfCal(const std::string& devicePath,
                                                             const std::vector<std::uint32_t>& channels) {
    return makeCalibrationBoard(devicePath, channels, kSelfCalBoard);
}

std::shared_ptr<VelmarHardware> makeVelmarHardwareForExternalCal(const std::string& devicePath,
                                                                 const std::vector<std::uint32_t>& channels) {
    return makeCalibrationBoard(devicePath, channels, kExternalCalBoard);
}

std::shared_ptr<VelmarHardware> makeVelmarHardwareForCalUtility(const std::string& devicePath,
                                                                const std::vector<std::uint32_t>& channels) {
    return makeCalibrationBoard(devicePath, channels, kCalUtilityBoard);
}

// An unknown kind is reported by a null pointer and not by an exception, so the caller has to test
// the result. Failures while a known kind is being assembled still arrive as exceptions. Kind 1
// ignores the device path.
std::shared_ptr<VelmarHardware> makeVelmarHardwareForCalibrationKind(
    std::uint32_t kind, const std::string& devicePath, const std::vector<std::uint32_t>& channels) {
    switch (kind) {
        case 0:
            return makeVelmarHardwareForCalSession(devicePath, channels);
        case 1:
            return makeSimulatedVelmarHardware(channels, kSimulatedCalibrationProductCode);
        case 2:
            return makeVelmarHardwareForSelfCal(devicePath, channels);
        case 3:
            return makeVelmarHardwareForExternalCal(devicePath, channels);
        case 4:
        case 5:
            return makeVelmarHardwareForCalUtility(devicePath, channels);
        default:
            return nullptr;
    }
}

// The null test matters because calibration and simulated boards are built with a null session
// guard.
void dismissCleanupGuard(const std::shared_ptr<ScopeExitCleanupOperationInterface>& holder) {
    if (holder)
        holder->dismiss();
}

}  // namespace qxVelmarQXFgenPlugin
