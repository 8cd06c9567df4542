#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// Normalised samples may exceed full scale by the rounding of their producer, no more.
inline constexpr double kNormalisedSampleLimit = 1.000000001;

// The index of the first sample above kNormalisedSampleLimit, below its negative or NaN (which has no
// code); count when there is none. Scans two samples per SSE2 step.
std::uint64_t findFirstSampleOutOfRange(const double* samples, std::uint64_t count);

// Refuses the sample `value` at `index`, one out of range, with its value, the range and its index.
[[noreturn]] void throwSampleOutOfRange(double value, std::uint64_t index);

}  // namespace qxVelmarQXFgenPlugin
