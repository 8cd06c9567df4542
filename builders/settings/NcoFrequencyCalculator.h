#pragma once

#include <cstdint>

#include "builders/constants/NcoFrequencyConstants.h"
#include "builders/utilities/RangeChecks.h"
#include "frameworks/enums/WfmType.h"

namespace qxVelmarQXFgenPlugin {

// The 48-bit frequency word of the oscillator for f at a clock a with b samples per clock:
// trunc(f / (a * b) * 2^48), a negative ratio as its two's complement in 48 bits. A ratio of 0.5 or more,
// below -0.5, or not a number (a clock of 0 included) gives the word 0 and leaves `realised` alone;
// otherwise `realised`, when given, receives the frequency the word makes. For f >= 0 the word is the
// highest whose frequency is not above f, so the frequency a word makes gives that word again.
std::uint64_t computeNcoFrequencyWord(double* realised, double a, double b, double f);

// Square and triangle/ramp waveforms reach a highest frequency that depends on the gain path; the others
// reach the oscillator's highest frequency on either path.
bool ncoMaximumDependsOnGainPath(WfmType waveform);
double ncoMaximumFrequency(const velmarConstants::NcoFrequencyConstants& limits, WfmType waveform,
                           bool highGainPath);
// The frequencies the board can play `waveform` at on some gain path. A DC waveform plays none: every
// number passes.
ValueRange<double> playableNcoFrequencies(const velmarConstants::NcoFrequencyConstants& limits,
                                          WfmType waveform);

// Checks a requested oscillator frequency against its limits and computes its word. Stateless.
class NcoFrequencyCalculator {
public:
    // Refuses f outside the limits (isOutsideLimits), with 0xBFFA0010 and the limits and f as entries,
    // writing nothing. Otherwise sets the word, and `realised` when the word could be computed.
    void calculate(double& realised, std::uint64_t& word, double a, double b, double f, double minimum,
                   double maximum) const;
};

}  // namespace qxVelmarQXFgenPlugin
