#pragma once

#include <cstdint>

// The fixed-point words of the sample-rate and resampler settings. Every product is cut toward zero; a
// negative one keeps its two's complement in the word's width; NaN gives 0.
namespace qxVelmarQXFgenPlugin {

// a * b in 48 bits (values from 2^63 up converted as unsigned).
std::uint64_t scaleToU48(double a, double b);

// x * 2^47 in 48 bits.
void toFixedPointQ47(std::uint64_t& word, double x);

// x * 1024 in 18 bits.
void toFixedPointQ10(std::uint32_t& word, double x);

// x * 2^18 in 18 bits; `realised` receives, and the function answers, the value the word stands for read
// as a signed 18-bit number.
double toFixedPointQ18(std::uint32_t& word, double& realised, double x);

}  // namespace qxVelmarQXFgenPlugin
