#pragma once

#include <string>
#include <vector>

namespace qxVelmarQXFgenPlugin {

inline constexpr char kPxiClkClockSource[] = "PXI_Clk";
inline constexpr char kOnboardClockClockSource[] = "OnboardClock";
inline constexpr char kOnboardReferenceClockClockSource[] = "OnboardReferenceClock";
inline constexpr char kLockstepClockClockSource[] = "LockstepClock";
inline constexpr char kClock10PulseClockSource[] = "Clock10Pulse";
inline constexpr char kSyncPulseImportedClockSource[] = "SyncPulseImported";

// Made once and never destroyed: a call still running while the process exits reads it whole.
inline const std::vector<std::string>& kClockSourceNames = *new std::vector<std::string>{
    kPxiClkClockSource,        kOnboardClockClockSource, kOnboardReferenceClockClockSource,
    kLockstepClockClockSource, kClock10PulseClockSource, kSyncPulseImportedClockSource,
};

}  // namespace qxVelmarQXFgenPlugin
