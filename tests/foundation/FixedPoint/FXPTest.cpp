/*
 * Checks the conversion of raw fixed-point bits to double and the range checks that accompany it.
 * A Format holds signedness, word length and integer word length, and the value is the raw integer
 * times 2^(integer length - word length). Failed checks go to an installed hook, but the
 * conversion still returns its result.
 */
#include "foundation/FixedPoint/FXP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Format = FXP::Format;

TEST(FXPTest, DefaultsAreZeroInTheUnsignedOneBitFormat) {
    const FXP value;
    EXPECT_EQ(value.bits, 0u);
    EXPECT_EQ(value.format, Format(false, 1, 1));
    EXPECT_EQ(value.toDouble(), 0.0);
}

TEST(FXPTest, ConvertsRawBitsByTheirFormat) {
    struct Case {
        std::uint64_t bits;
        Format format;
        double expected;
    };
    // With word length 4 and integer length 6, raw 3 is scaled by 2^2 to 12. All ones in the
    // signed format (16, 1) is -1 times 2^-15.
    const Case cases[] = {
        {0xFFFF, Format(false, 16, 0), 0.9999847412109375},
        {0xFFFFFFFFFFFFFFFFull, Format(true, 16, 1), -3.0517578125e-05},
        {1234, Format(false, 16, 16), 1234.0},  // integer word length = word length
        {static_cast<std::uint64_t>(-5), Format(true, 8, 8), -5.0},
        {3, Format(false, 4, 6), 12.0},      // scales up
        {1, Format(false, 8, -2), 0x1p-10},  // negative integer word length
        {0xFFFFFFFFFFFFFFFFull, Format(false, 64, 64), 18446744073709551615.0},
        {1, Format(false, 64, -1010), 0x1p-1074},  // smallest subnormal
        {1, Format(false, 64, -1011), 0.0},        // below it
        {1, Format(false, 1, 1025), std::numeric_limits<double>::infinity()},
        {0, Format(false, 1, 2000), 0.0},  // zero stays zero at any scale
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FXP::toDouble(FXP(c.bits, c.format)), c.expected) << c.bits;
    }
}

// The hook is a plain function that cannot capture state, so its reports are collected in a global
// that the test clears first.
std::vector<std::string> gReports;
void recordReport(const char* file, int line, const char* condition, const char* message) {
    gReports.push_back(std::string(file) + ":" + std::to_string(line) + " " + condition + " " + message);
}

TEST(FXPTest, FailedRangeChecksReachOnlyAnInstalledHookAndNeverStopTheConversion) {
    gReports.clear();
    EXPECT_EQ(FXP(0x100, Format(false, 8, 8)).toDouble(), 256.0);  // no hook: nothing reported
    const FXP::AssertionHook previous = FXP::setAssertionHook(&recordReport);

    EXPECT_EQ(FXP(0x100, Format(false, 8, 8)).toDouble(), 256.0);
    // The raw bits are read as a 64-bit signed number, so 0x80 means +128, above the 8-bit maximum
    // of 127. A real -128 would need all upper bits set.
    EXPECT_EQ(FXP(0x80, Format(true, 8, 8)).toDouble(), 128.0);  // not sign-extended
    EXPECT_EQ(FXP(0x7F, Format(true, 8, 8)).toDouble(), 127.0);  // in range
    FXP(0, Format(false, 0, 0)).toDouble();
    FXP(5, Format(false, 65, 65)).toDouble();
    // The earlier hook is restored before anything is compared, so later tests do not report into
    // this vector.
    FXP::setAssertionHook(previous);

    // A word length of 0 breaks two conditions and gives two reports; 65 breaks only the upper
    // limit and gives one.
    const std::vector<std::string> expected = {
        "FXP:1204 maxValueBits() >= m_bits.u Value out of range",
        "FXP:1202 !(m_bits.s < sBits(minValueBits()) || sBits(maxValueBits()) < m_bits.s) Value out of range",
        "FXP:643 m_wl >= 1 Wordlenth out of range",
        "FXP:1199 !(m_wl <= 0 || kMaxWordLength < m_wl) Wordlength out of range",
        "FXP:1199 !(m_wl <= 0 || kMaxWordLength < m_wl) Wordlength out of range",
    };
    EXPECT_EQ(gReports, expected);
}

}  // namespace
