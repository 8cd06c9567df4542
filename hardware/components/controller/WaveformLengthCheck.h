#pragma once

#include <cstdint>

namespace qxwgen {

// The refusals of a waveform allocation that depend on its length alone: none, shorter than the board's
// minimum, or not a whole number of its quantum (a quantum of 0 takes any length).
void checkWaveformLength(std::uint32_t sampleCount, std::uint32_t minimumLength, std::uint32_t quantum);

}  // namespace qxwgen
