#pragma once

#include <string>
#include <vector>

#include "foundation/constants/PublicTerminalNames.h"

namespace qxVelmarQXFgenPlugin {

inline constexpr char kFloatTerminal[] = "FLOAT";
inline constexpr char kSyncPulseImportedTerminal[] = "SyncPulseImported";
inline constexpr char kClock10PulseTerminal[] = "Clock10Pulse";
inline constexpr char kLockstepClockTerminal[] = "LockstepClock";
inline constexpr char kSyncClkExportedTerminal[] = "SyncClkExported";
inline constexpr char kLowTerminal[] = "Low";
inline constexpr char kHighTerminal[] = "High";

// The lists below are made once and never destroyed: a call still running while the process exits reads
// them whole.
// Every terminal name of the board, front panel, backplane, internal routing and per-channel events, in a
// fixed order. Numbered names run without gaps and without leading zeros ("GpioSrc7", "GpioSrc10").
std::vector<std::string> buildTerminalNames();
inline const std::vector<std::string>& kTerminalNames = *new std::vector<std::string>(buildTerminalNames());

// The PFI lines: the front panel's first, then those of the auxiliary connector.
inline const std::vector<std::string>& kPfiTerminals = *new std::vector<std::string>{
    terminalName::kPfi0,     terminalName::kPfi1,     terminalName::kAux0Pfi0, terminalName::kAux0Pfi1,
    terminalName::kAux0Pfi2, terminalName::kAux0Pfi3, terminalName::kAux0Pfi4, terminalName::kAux0Pfi5,
    terminalName::kAux0Pfi6, terminalName::kAux0Pfi7,
};

}  // namespace qxVelmarQXFgenPlugin
