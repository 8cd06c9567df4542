#include "foundation/FixedPoint/FXP.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kMaxWordLength = 64;
constexpr char kSource[] = "FXP";

FXP::AssertionHook gAssertionHook = nullptr;

void check(bool holds, int line, const char* condition, const char* message) {
    if (!holds && gAssertionHook)
        gAssertionHook(kSource, line, condition, message);
}

// The format widened for checking: every field 32 bits wide.
struct CheckedRepresentation {
    std::int32_t wordLength;
    std::int32_t integerWordLength;
    bool isSigned;
    std::uint64_t bits;
};

// The largest unsigned value of the word length; every 64-bit value fits 64 bits and more.
std::uint64_t maxUnsignedBits(std::int32_t wordLength) {
    if (wordLength >= 64)
        return std::numeric_limits<std::uint64_t>::max();
    if (wordLength <= 0)
        return 0;
    return (std::uint64_t{1} << wordLength) - 1;
}

bool signedBitsInRange(std::int64_t value, std::int32_t wordLength) {
    if (wordLength >= 64)
        return true;
    if (wordLength <= 0)
        return value == 0;
    const std::int64_t max = (std::int64_t{1} << (wordLength - 1)) - 1;
    return value >= -max - 1 && value <= max;
}

void runRangeChecks(const CheckedRepresentation& r) {
    check(r.wordLength >= 1, 643, "m_wl >= 1", "Wordlenth out of range");
    check(!(r.wordLength <= 0 || kMaxWordLength < r.wordLength), 1199,
          "!(m_wl <= 0 || kMaxWordLength < m_wl)", "Wordlength out of range");
    if (r.isSigned) {
        check(signedBitsInRange(static_cast<std::int64_t>(r.bits), r.wordLength), 1202,
              "!(m_bits.s < sBits(minValueBits()) || sBits(maxValueBits()) < m_bits.s)",
              "Value out of range");
    } else {
        check(maxUnsignedBits(r.wordLength) >= r.bits, 1204, "maxValueBits() >= m_bits.u",
              "Value out of range");
    }
}

}  // namespace

double FXP::toDouble(const FXP& value) {
    const CheckedRepresentation r{value.format.wordLength, value.format.integerWordLength,
                                  value.format.isSigned, value.bits};
    runRangeChecks(r);
    const double raw =
        r.isSigned ? static_cast<double>(static_cast<std::int64_t>(r.bits)) : static_cast<double>(r.bits);
    // Zero stays zero at any scale (an infinite scale would make it NaN).
    if (r.bits == 0)
        return 0.0;
    // ldexp builds the power exactly: 0 below 2^-1074, subnormal down to it, infinity above 2^1023.
    return raw * std::ldexp(1.0, r.integerWordLength - r.wordLength);
}

FXP::AssertionHook FXP::setAssertionHook(AssertionHook hook) {
    const AssertionHook previous = gAssertionHook;
    gAssertionHook = hook;
    return previous;
}
