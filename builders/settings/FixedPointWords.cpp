/*
 * Scales each input as a double and leaves cutting and masking to truncateToMaskedWord, so all
 * words share one rounding rule.
 */
#include "builders/settings/FixedPointWords.h"

#include <cmath>

#include "foundation/FixedPoint/CheckedIntegerConversion.h"

namespace qxVelmarQXFgenPlugin {

namespace {
constexpr unsigned kWideBits = 48;
constexpr unsigned kNarrowBits = 18;
}  // namespace

std::uint64_t scaleToU48(double a, double b) {
    return truncateToMaskedWord(a * b, kWideBits);
}

void toFixedPointQ47(std::uint64_t& word, double x) {
    word = truncateToMaskedWord(std::ldexp(x, 47), kWideBits);
}

void toFixedPointQ10(std::uint32_t& word, double x) {
    word = static_cast<std::uint32_t>(truncateToMaskedWord(x * 1024.0, kNarrowBits));
}

double toFixedPointQ18(std::uint32_t& word, double& realised, double x) {
    word = static_cast<std::uint32_t>(truncateToMaskedWord(std::ldexp(x, 18), kNarrowBits));
    // Sign extension: flipping bit 17 and subtracting its weight maps the upper half to negatives.
    // For x = 0.75 the word is 0x30000, which gives 65536 - 131072 = -65536 and realised = -0.25.
    constexpr std::uint32_t kSignBit = 1u << (kNarrowBits - 1);
    const std::int32_t signedWord =
        static_cast<std::int32_t>(word ^ kSignBit) - static_cast<std::int32_t>(kSignBit);
    realised = std::ldexp(static_cast<double>(signedWord), -static_cast<int>(kNarrowBits));
    return realised;
}

}  // namespace qxVelmarQXFgenPlugin
