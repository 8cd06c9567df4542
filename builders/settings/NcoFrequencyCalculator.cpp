#include "builders/settings/NcoFrequencyCalculator.h"

#include <cmath>

#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {

namespace {

constexpr unsigned kFrequencyWordBits = 48;

}  // namespace

bool isOutsideNcoLimits(double f, double minimum, double maximum) {
    if (std::isnan(f) || compareDoubles(f, minimum) < 0)
        return true;
    return !std::isnan(maximum) && compareDoubles(f, maximum) > 0;
}

std::uint64_t computeNcoFrequencyWord(double* realised, double a, double b, double f) {
    const double ratio = f / (a * b);
    if (!(ratio >= -0.5 && ratio < 0.5))
        return 0;
    const std::uint64_t word =
        truncateToMaskedWord(std::ldexp(ratio, kFrequencyWordBits), kFrequencyWordBits);
    if (realised)
        *realised = a * b * std::ldexp(static_cast<double>(word), -static_cast<int>(kFrequencyWordBits));
    return word;
}

void NcoFrequencyCalculator::calculate(double& realised, std::uint64_t& word, double a, double b, double f,
                                       double minimum, double maximum) const {
    if (isOutsideNcoLimits(f, minimum, maximum)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addUsageDouble("kUsageTypeMinValue", minimum)
                .addUsageDouble("kUsageTypeMaxValue", maximum)
                .addUsageDouble("kUsageTypeRequestedValue", f);
        });
    }
    word = computeNcoFrequencyWord(&realised, a, b, f);
}

}  // namespace qxVelmarQXFgenPlugin
