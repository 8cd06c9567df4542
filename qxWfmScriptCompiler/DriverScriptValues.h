#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The values the driver writes into a script of its own, refused before the script is written: a refusal
// of the compiler would name a line and a token of a text the user never saw.
namespace qxwfmscriptcompiler {

// The scripts the driver writes for itself to play an arbitrary waveform and a sequence. The script table
// keeps them apart from the user's by what wrote them (ScriptOrigin), so a user may use these names too.
inline constexpr char kArbWaveformScriptName[] = "arbwfmScript";
inline constexpr char kArbSequenceScriptName[] = "arbSeqScript";

// Refuses (0xBFFA829C) a marker at or beyond the last of a waveform's `length` samples, naming it.
[[noreturn]] void throwMarkerPositionOutsideWaveform(std::uint32_t position, std::uint32_t length);
// Refuses the first of `positions` that throwMarkerPositionOutsideWaveform would.
void checkMarkerPositionsInsideWaveform(const std::vector<std::uint32_t>& positions, std::uint32_t length);
// Refuses what the board cannot play of markers at `positions` of an entry of `sampleCount` samples, the
// first fault found in this order: a position at or past its end (0xBFFA829C), more markers than one per
// `minimumInstructionLength` samples (0xBFFA82AC), two that do not rise by that many samples (0xBFFA82AB).
void checkMarkersPlayable(const std::vector<std::uint32_t>& positions, std::uint32_t sampleCount,
                          std::uint32_t minimumInstructionLength);
// Refuses a waveform name that a script cannot carry as a name: the driver plays every waveform through a
// script of its own, whose words are ASCII letters and digits beginning with a letter. The refusal is the
// one of a name holding a character it may not (0xBFFA9061), naming the waveform and the position of the
// first character outside that rule (0 for a leading digit), never a script the user did not write.
void checkWaveformNameForScript(const std::string& name);

}  // namespace qxwfmscriptcompiler
