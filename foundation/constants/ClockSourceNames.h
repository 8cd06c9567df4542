#pragma once

#include <string>
#include <vector>

#include "foundation/constants/PublicTerminalNames.h"

namespace qxVelmarQXFgenPlugin {

inline constexpr const char* kPxiClkClockSource = terminalName::kPxiClk;
inline constexpr const char* kOnboardClockClockSource = terminalName::kOnboardClock;
inline constexpr const char* kOnboardReferenceClockClockSource = terminalName::kOnboardReferenceClock;
inline constexpr char kLockstepClockClockSource[] = "LockstepClock";
inline constexpr char kClock10PulseClockSource[] = "Clock10Pulse";
inline constexpr char kSyncPulseImportedClockSource[] = "SyncPulseImported";

// Made once and never destroyed: a call still running while the process exits reads it whole.
inline const std::vector<std::string>& kClockSourceNames = *new std::vector<std::string>{
    kPxiClkClockSource,        kOnboardClockClockSource, kOnboardReferenceClockClockSource,
    kLockstepClockClockSource, kClock10PulseClockSource, kSyncPulseImportedClockSource,
};

}  // namespace qxVelmarQXFgenPlugin
