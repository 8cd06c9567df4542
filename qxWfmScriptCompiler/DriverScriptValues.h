#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The values the driver writes into a script of its own, refused before the script is written: a refusal
// of the compiler would name a line and a token of a text the user never saw.
namespace qxwfmscriptcompiler {

// Refuses (0xBFFA829C) a marker at or beyond the last of a waveform's `length` samples, naming it.
[[noreturn]] void throwMarkerPositionOutsideWaveform(std::uint32_t position, std::uint32_t length);
// Refuses the first of `positions` that throwMarkerPositionOutsideWaveform would.
void checkMarkerPositionsInsideWaveform(const std::vector<std::uint32_t>& positions, std::uint32_t length);
// Refuses a waveform name that a script cannot carry as a name, with the code the compiler would answer
// (0xBFFA82C7 for a character a script does not take, 0xBFFA82C2 for digits beyond a script's numbers,
// else 0xBFFA82C1), naming the waveform.
void checkWaveformNameForScript(const std::string& name);

}  // namespace qxwfmscriptcompiler
