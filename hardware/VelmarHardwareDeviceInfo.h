#pragma once

#include <cstdint>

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

}  // namespace qxVelmarQXFgenPlugin
