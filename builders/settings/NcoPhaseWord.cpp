#include "builders/settings/NcoPhaseWord.h"

#include <cmath>

#include "foundation/FixedPoint/CheckedIntegerConversion.h"

namespace qxVelmarQXFgenPlugin {

namespace {
constexpr int kPhaseWordBits = 21;
}  // namespace

std::int64_t convertPhaseToNcoPhaseWord(double* realised, double phase) {
    double folded = std::fmod(phase, 360.0);
    if (folded < 0.0)
        folded += 360.0;
    // A negative phase too small to leave 360 after folding gives 2^21: the same phase as 0.
    const auto word = static_cast<std::int64_t>(
        truncateToMaskedWord(std::ldexp(folded / 360.0, kPhaseWordBits), kPhaseWordBits));
    if (realised)
        *realised =
            std::ldexp(static_cast<double>(static_cast<std::uint32_t>(word)), -kPhaseWordBits) * 360.0;
    return word;
}

}  // namespace qxVelmarQXFgenPlugin
