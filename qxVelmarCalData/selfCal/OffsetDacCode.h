#pragma once

#include <cstdint>
#include <optional>

// The 16-bit offset DAC: 0x8000 is nominally zero volts.
namespace qxvelmarcaldata {

inline constexpr std::uint16_t kOffsetDacMidCode = 0x8000;

// A step count rounded to the nearest integer, halves away from zero. A step count that is not finite
// raises Boost.Math's rounding error (a std::runtime_error, not a driver status).
double roundOffsetSteps(double steps);

// base + roundedSteps, or nothing when that leaves 0..65535: a code is never wrapped to the other rail.
std::optional<std::uint16_t> offsetDacCodeAt(std::uint16_t base, double roundedSteps);

}  // namespace qxvelmarcaldata
