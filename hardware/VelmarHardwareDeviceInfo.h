#pragma once

#include <cstdint>
#include <memory>

#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "hardware/settings/DeviceInfoRecord.h"

namespace qxVelmarQXFgenPlugin {

// The device information a board object keeps for its lifetime: the record the device expert reads, plus
// the capability fields only the board itself decides on (which engines it builds, lockstep support).
struct VelmarHardwareDeviceInfo : DeviceInfoRecord {
    std::uint64_t fixedDacEngineSupport = 0;
    // Counts only together with ncoEngineSupport.
    std::uint64_t frequencyListEngineSupport = 0;
    std::uint64_t featureFlagA = 0;
    std::uint64_t featureFlagB = 0;
};

// Reads the capabilities (driver method 0x2D) and the firmware record (0x5A). Never raises: an expired
// proxy or a failed driver call gives the all-zero record with an empty serial number.
VelmarHardwareDeviceInfo getVelmarHardwareDeviceInfo(const std::weak_ptr<VelmarDriverProxyInterface>& proxy);
// The same reads for the board factories, which must not build a board from a record that was not read:
// a failed driver call is raised.
VelmarHardwareDeviceInfo readVelmarHardwareDeviceInfo(VelmarDriverProxyInterface& proxy);

}  // namespace qxVelmarQXFgenPlugin
