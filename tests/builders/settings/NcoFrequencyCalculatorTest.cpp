/*
 * Checks how a requested frequency becomes a 48-bit oscillator word and when it is turned down.
 * The plain function forms the ratio f / (a * b) and reports an unusable one quietly, with a zero
 * word and the realised value left alone. The calculator holds the request against its limits and
 * raises a refusal instead, leaving both outputs as they were.
 */
#include "builders/settings/NcoFrequencyCalculator.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

// No case realises this value, so finding it afterwards shows that the output was not written.
constexpr double kUntouched = -1.0;

TEST(NcoFrequencyWordTest, TheWordIsTheRatioIn48BitsAndAnUnusableRatioGivesZero) {
    constexpr std::uint64_t kMillionth = 281474976710;  // trunc(2^48 / 1000)
    struct Case {
        double a;
        double b;
        double f;
        std::uint64_t word;
        bool realisedSet;
    };
    // A ratio of 1/1000 gives 2^48 / 1000 = 281474976710.656, cut to 281474976710; its negative is
    // the two's complement in 48 bits. A ratio of one half is already unusable, and so is a zero
    // a, even for a zero frequency. A zero word alone is therefore ambiguous: only the realised
    // value tells a true 0 Hz from a failure.
    const Case cases[] = {
        {1e9, 1.0, 1e6, kMillionth, true},
        {250e6, 4.0, 1e6, kMillionth, true},
        {1e9, 1.0, -1e6, (std::uint64_t{1} << 48) - kMillionth, true},
        {1e9, 1.0, 0.0, 0, true},
        {1e9, 1.0, 5e8, 0, false},
        {1e9, 1.0, -5.0000001e8, 0, false},
        {1e9, 1.0, kNaN, 0, false},
        {0.0, 4.0, 1e6, 0, false},
        {0.0, 4.0, 0.0, 0, false},
    };
    for (const Case& c : cases) {
        double realised = kUntouched;
        EXPECT_EQ(computeNcoFrequencyWord(&realised, c.a, c.b, c.f), c.word) << c.f;
        EXPECT_EQ(realised != kUntouched, c.realisedSet) << c.f;
    }
    double realised = kUntouched;
    computeNcoFrequencyWord(&realised, 1e9, 1.0, 1e6);
    EXPECT_NEAR(realised, 999999.99999767, 1e-8);
    EXPECT_EQ(computeNcoFrequencyWord(nullptr, 1e9, 1.0, 1e6), kMillionth);
}

TEST(NcoFrequencyCalculatorTest, AFrequencyOutsideItsLimitsIsRefusedAndNothingIsWritten) {
    const NcoFrequencyCalculator calculator;
    struct Case {
        double f;
        double maximum;
        bool refused;
    };
    // The limits are inclusive with a small relative tolerance: 1e-13 above the maximum passes and
    // 1e-10 above does not. A NaN request is refused, but a NaN maximum means no upper limit.
    const Case cases[] = {
        {0.5, 4e8, true},
        {4e8 * (1 + 1e-10), 4e8, true},
        {4e8 * (1 + 1e-13), 4e8, false},
        {1.0, 4e8, false},
        {kNaN, 4e8, true},
        {1e12, kNaN, false},
    };
    for (const Case& c : cases) {
        double realised = kUntouched;
        std::uint64_t word = 42;
        const Refusal refusal =
            refusalOf([&] { calculator.calculate(realised, word, 1e9, 1.0, c.f, 1.0, c.maximum); });
        EXPECT_EQ(refusal.code, c.refused ? qxtest::kIviInvalidValue : 0) << c.f;
        if (c.refused) {
            EXPECT_EQ(word, 42u);
            EXPECT_EQ(realised, kUntouched);
        }
    }
    double realised = 0.0;
    std::uint64_t word = 0;
    const Refusal refusal = refusalOf([&] { calculator.calculate(realised, word, 1e9, 1.0, 0.5, 1.0, 4e8); });
    EXPECT_EQ(refusal.constant, kInvalidValueConstant);
    EXPECT_EQ(
        refusal.entries,
        R"([{"type":"usage","usage":"kUsageTypeMinValue","value":"1.0","value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeMaxValue","value":"400.0e6","value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeRequestedValue","value":"500.0e-3","value_type":"float"}])");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
