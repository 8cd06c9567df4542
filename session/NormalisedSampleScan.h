#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// Normalised samples may exceed full scale by the rounding of their producer, no more.
inline constexpr double kNormalisedSampleLimit = 1.000000001;

// The index of the first sample above kNormalisedSampleLimit or below its negative; count when there is
// none. A NaN is in range here (it becomes the lowest code). Scans two samples per SSE2 step.
std::uint64_t findFirstSampleOutOfRange(const double* samples, std::uint64_t count);

// Refuses samples[index], a sample out of range, with its value, the range and its index.
[[noreturn]] void throwSampleOutOfRange(const double* samples, std::uint64_t index);

}  // namespace qxVelmarQXFgenPlugin
