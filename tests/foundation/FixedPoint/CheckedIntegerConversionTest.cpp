/*
 * Pins down how doubles become integers where a plain cast would be undefined: out of range,
 * infinite or NaN. Plain values and quotients saturate at the limits of the target type, while
 * masked words first become 64-bit patterns and then lose their upper bits. The cases therefore
 * cluster around the limits of each type.
 */
#include "foundation/FixedPoint/CheckedIntegerConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace qxVelmarQXFgenPlugin;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

template <typename T>
struct IntegerCase {
    double value;
    T expected;
};

// T cannot be deduced from a nested braced list, so callers name it explicitly.
template <typename T>
void expectIntegers(std::initializer_list<IntegerCase<T>> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(truncateToInteger<T>(c.value), c.expected) << c.value;
}

TEST(CheckedIntegerConversionTest, TruncatesTowardZeroSaturatesAndMapsNaNToZero) {
    constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    expectIntegers<std::int16_t>({{-32768.0, -32768},
                                  {-32768.9, -32768},
                                  {-32769.0, -32768},
                                  {32767.9, 32767},
                                  {32768.0, 32767},
                                  {-1.5, -1},
                                  {kNaN, 0},
                                  {-kInf, -32768},
                                  {kInf, 32767}});
    expectIntegers<std::uint16_t>({{-0.9, 0}, {-1.0, 0}, {65535.9, 65535}, {65536.0, 65535}, {2.999, 2}});
    // The largest int64 has no exact double; converted, it rounds up to 2^63. An upper check of
    // the form "value > max" would therefore let 2^63 through to an overflowing cast.
    expectIntegers<std::int64_t>({{0x1p63, kInt64Max},
                                  {-0x1p63, kInt64Min},
                                  {-0x1p64, kInt64Min},
                                  {0x1p62, std::int64_t{1} << 62},
                                  {kNaN, 0},
                                  {kInf, kInt64Max}});
    expectIntegers<std::uint64_t>({{0x1p63, std::uint64_t{1} << 63},
                                   {0x1p64, ~std::uint64_t{0}},
                                   {-5.0, 0},
                                   {kInf, ~std::uint64_t{0}},
                                   {kNaN, 0}});
    expectIntegers<std::uint8_t>({{255.5, 255}, {256.0, 255}, {-300.0, 0}});
}

TEST(CheckedIntegerConversionTest, AQuotientByZeroIsZeroAndOthersConvertAsAValue) {
    // Plain division would give infinity here and saturate to the maximum, so a zero divisor has
    // to be handled before dividing.
    EXPECT_EQ(truncateQuotientToInteger<std::uint32_t>(1.0, 0.0), 0u);
    EXPECT_EQ(truncateQuotientToInteger<std::uint32_t>(0.0, 0.0), 0u);
    EXPECT_EQ(truncateQuotientToInteger<std::int32_t>(-7.0, 2.0), -3);
    // The quotient is 1e12, which saturates just as a direct value would.
    EXPECT_EQ(truncateQuotientToInteger<std::uint16_t>(1e9, 1e-3), 65535u);
    EXPECT_EQ(truncateQuotientToInteger<std::int32_t>(kNaN, 2.0), 0);
}

TEST(CheckedIntegerConversionTest, WordsKeepTheTwosComplementOfNegativeValuesAndTheUnsignedUpperHalf) {
    struct Case {
        double value;
        unsigned bits;
        std::uint64_t expected;
    };
    // Saturation happens only at 64 bits; narrower widths wrap. So 2^48 in 48 bits leaves 0, and
    // -1.0 in 18 bits leaves 0x3FFFF. Values from 2^63 up to 2^64 keep their unsigned pattern,
    // while -2^64 stops at the int64 minimum, bit 63 alone.
    const Case cases[] = {
        {-1.0, 64, ~std::uint64_t{0}},
        {0x1p63 + 0x1p12, 64, (std::uint64_t{1} << 63) + 4096},
        {0x1p64, 64, ~std::uint64_t{0}},
        {-0x1p64, 64, std::uint64_t{1} << 63},
        {kNaN, 64, 0},
        {-1.0, 18, 0x3FFFF},
        {-131072.0, 18, 0x20000},
        {0x1p48, 48, 0},
        {0x1p48 - 1.0, 48, 0xFFFFFFFFFFFF},
        {1536.9, 18, 1536},
    };
    for (const Case& c : cases)
        EXPECT_EQ(truncateToMaskedWord(c.value, c.bits), c.expected)
            << c.value << " in " << c.bits << " bits";
}

}  // namespace
