/*
 * Converts doubles to 64-bit words and can cut them to a field's width; -1.0 at 4 bits gives 0xF.
 */
#include "foundation/FixedPoint/CheckedIntegerConversion.h"

namespace qxVelmarQXFgenPlugin {

std::uint64_t truncateToWord64(double value) {
    if (value >= 0.0)
        return truncateToInteger<std::uint64_t>(value);
    return static_cast<std::uint64_t>(truncateToInteger<std::int64_t>(value));
}

std::uint64_t truncateToMaskedWord(double value, unsigned bits) {
    const std::uint64_t word = truncateToWord64(value);
    // Shifting by 64 is undefined, so full width skips the mask.
    return bits >= 64 ? word : word & ((std::uint64_t{1} << bits) - 1);
}

}  // namespace qxVelmarQXFgenPlugin
