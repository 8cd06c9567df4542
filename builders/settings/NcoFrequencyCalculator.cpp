/*
 * Turns a requested oscillator frequency into its 48-bit word and supplies the limits to check it
 * against. The limits depend on the waveform and, for some waveforms, on the gain path.
 * NcoFrequencyCalculator checks the limits its caller passes, then leaves the arithmetic to
 * computeNcoFrequencyWord.
 */
#include "builders/settings/NcoFrequencyCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {

namespace {

constexpr unsigned kFrequencyWordBits = 48;

}  // namespace

// Must list the same waveforms that ncoMaximumFrequency treats by path; a case added to one switch
// belongs in the other.
bool ncoMaximumDependsOnGainPath(WfmType waveform) {
    switch (waveform) {
        case WfmType::kSquare:
        case WfmType::kTriangle:
        case WfmType::kRampUp:
        case WfmType::kRampDown:
            return true;
        default:
            return false;
    }
}

double ncoMaximumFrequency(const velmarConstants::NcoFrequencyConstants& limits, WfmType waveform,
                           bool highGainPath) {
    switch (waveform) {
        case WfmType::kSquare:
            return highGainPath ? limits.maximumSquareFrequencyHighGain
                                : limits.maximumSquareFrequencyLowGain;
        case WfmType::kTriangle:
        case WfmType::kRampUp:
        case WfmType::kRampDown:
            return highGainPath ? limits.maximumTriangleRampFrequencyHighGain
                                : limits.maximumTriangleRampFrequencyLowGain;
        // DC lands here too, which is why playableNcoFrequencies handles it before asking for a
        // maximum.
        default:
            return limits.maximumFrequency;
    }
}

ValueRange<double> playableNcoFrequencies(const velmarConstants::NcoFrequencyConstants& limits,
                                          WfmType waveform) {
    if (waveform == WfmType::kDC) {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        return {-kInfinity, kInfinity};
    }
    // Takes the larger maximum of the two paths, so a frequency in this range can still be too
    // high for the path finally chosen.
    return {limits.minimumFrequency, std::max(ncoMaximumFrequency(limits, waveform, false),
                                              ncoMaximumFrequency(limits, waveform, true))};
}

std::uint64_t computeNcoFrequencyWord(double* realised, double a, double b, double f) {
    const double ratio = f / (a * b);
    // Written as a negated test so that NaN, for which every comparison is false, also returns
    // here.
    if (!(ratio >= -0.5 && ratio < 0.5))
        return 0;
    const auto frequencyOf = [&](std::uint64_t word) {
        return a * b * std::ldexp(static_cast<double>(word), -static_cast<int>(kFrequencyWordBits));
    };
    // With a = 50, b = 2 and f = 25 the ratio is 0.25 and the word 2^46.
    std::uint64_t word = truncateToMaskedWord(std::ldexp(ratio, kFrequencyWordBits), kFrequencyWordBits);
    // The division may fall a rounding short of the word that realised f: a frequency read back and set
    // again must give that word again.
    if (ratio >= 0.0 && frequencyOf(word + 1) <= f)
        ++word;
    if (realised)
        *realised = frequencyOf(word);
    return word;
}

void NcoFrequencyCalculator::calculate(double& realised, std::uint64_t& word, double a, double b, double f,
                                       double minimum, double maximum) const {
    if (isOutsideLimits(f, minimum, maximum)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addUsageDouble("kUsageTypeMinValue", minimum)
                .addUsageDouble("kUsageTypeMaxValue", maximum)
                .addUsageDouble("kUsageTypeRequestedValue", f);
        });
    }
    // For a ratio that has no word this stores 0 and leaves realised unchanged, so the caller
    // should give realised a value beforehand.
    word = computeNcoFrequencyWord(&realised, a, b, f);
}

}  // namespace qxVelmarQXFgenPlugin
