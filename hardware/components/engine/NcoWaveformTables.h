#pragma once

#include <cstdint>
#include <vector>

// The oscillator's built-in shapes: buffers of 8192 sample words, each holding one 18-bit two's-
// complement sample in its low bits (full scale +-131071) with the upper bits clear. The fixed shapes
// are one period (a quarter period for the quarter sine), truncated toward zero. Any thread.
namespace qxVelmarQXFgenPlugin {

inline constexpr unsigned kNcoSampleBits = 18;
inline constexpr std::uint32_t kNcoTableLength = 8192;

// The built-in tables themselves, made once per process.
const std::vector<std::uint32_t>& ncoQuarterSineTable();
const std::vector<std::uint32_t>& ncoTriangleTable();
const std::vector<std::uint32_t>& ncoRampUpTable();
const std::vector<std::uint32_t>& ncoRampDownTable();

void copyNcoSineTable(std::uint32_t* buffer);
void copyNcoQuarterSineTable(std::uint32_t* buffer);
void copyNcoTriangleTable(std::uint32_t* buffer);
void copyNcoRampUpTable(std::uint32_t* buffer);
void copyNcoRampDownTable(std::uint32_t* buffer);
// Duty cycle in percent, 0 to 100; the realised duty cycle is stored when asked for.
void generateNcoSquareTable(std::uint32_t* buffer, double* realisedDutyCycle, double dutyCycle);
void generateNcoNoiseTable(std::uint32_t* buffer);

// The same for sampleBits-wide samples and wordCount words; answers the realised duty cycle when
// asked for it (0 otherwise).
double fillSquareWave(std::uint32_t* words, unsigned sampleBits, std::uint32_t wordCount,
                      double* realisedDutyCycle, double dutyCycle);
void fillNoise(std::uint32_t* words, unsigned sampleBits, std::uint32_t wordCount);
// One draw of the process-wide noise generator, about normally distributed in [-1, 1]; the first draw
// of the process seeds it from the clock. Draws of several threads each advance it whole.
double nextNoiseSample();
// Puts the generator in a known state, so that a sequence of draws can be repeated.
void seedNoiseGenerator(std::uint32_t state);

}  // namespace qxVelmarQXFgenPlugin
