#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxhtl/ScopeExitCleanupOperation.h"
#include "hardware/VelmarHardware.h"

// Every board object is made here: the bring-up of a real board for a driver session, a simulated board,
// and the boards of the calibration sessions. Each assembles the parts in a fixed order and undoes a
// partly done assembly in reverse order when a step fails; the device information must be readable
// (its driver failure is raised). Run in the caller's thread, under the lock of the call that opens the
// session.
namespace qxVelmarQXFgenPlugin {

// Opens the device file, holds the FPGA download reservation while it opens the FPGA session on the
// bitfile (none for an empty path) without downloading it, reads the device information, creates the
// routing resources (only for a board with trigger routing and a routing device name), loads the
// external- and then the self-calibration data and creates a generation-session board.
//
// A driver session hands over its own channel list (the shared overloads): the board and its engines keep
// that very list, so a change of the session's channels reaches them at their next call. The other
// overloads give the board a list of its own.
std::shared_ptr<VelmarHardware> bringUpVelmarHardware(const std::string& devicePath,
                                                      const std::string& routingDeviceName,
                                                      const std::string& fpgaResourceName,
                                                      const std::string& bitfilePath,
                                                      std::shared_ptr<ChannelList> channels);
std::shared_ptr<VelmarHardware> bringUpVelmarHardware(const std::string& devicePath,
                                                      const std::string& routingDeviceName,
                                                      const std::string& fpgaResourceName,
                                                      const std::string& bitfilePath,
                                                      const std::vector<std::uint32_t>& channels);
// A board over a simulated kernel-driver proxy of the product code, with default calibration data for all
// of its channels.
std::shared_ptr<VelmarHardware> makeSimulatedVelmarHardware(std::shared_ptr<ChannelList> channels,
                                                            std::uint32_t productCode);
std::shared_ptr<VelmarHardware> makeSimulatedVelmarHardware(const std::vector<std::uint32_t>& channels,
                                                            std::uint32_t productCode);

// Calibration-session boards: no reservation, FPGA session or routing. A hardware session loads both
// calibration blobs, a self-calibration session only the external-calibration one, the others none.
std::shared_ptr<VelmarHardware> makeVelmarHardwareForCalSession(const std::string& devicePath,
                                                                const std::vector<std::uint32_t>& channels);
std::shared_ptr<VelmarHardware> makeVelmarHardwareForSelfCal(const std::string& devicePath,
                                                             const std::vector<std::uint32_t>& channels);
std::shared_ptr<VelmarHardware> makeVelmarHardwareForExternalCal(const std::string& devicePath,
                                                                 const std::vector<std::uint32_t>& channels);
std::shared_ptr<VelmarHardware> makeVelmarHardwareForCalUtility(const std::string& devicePath,
                                                                const std::vector<std::uint32_t>& channels);

// The product code of the simulated board of calibration kind 1.
inline constexpr std::uint32_t kSimulatedCalibrationProductCode = 30938;

// The board of a calibration session by kind: 0 hardware, 1 simulated, 2 self-calibration, 3 external
// calibration, 4 and 5 utility; any other kind gives an empty pointer.
std::shared_ptr<VelmarHardware> makeVelmarHardwareForCalibrationKind(
    std::uint32_t kind, const std::string& devicePath, const std::vector<std::uint32_t>& channels);

// Keeps an empty holder as it is; otherwise the guard's bound call will not run.
void dismissCleanupGuard(const std::shared_ptr<ScopeExitCleanupOperationInterface>& holder);

}  // namespace qxVelmarQXFgenPlugin
