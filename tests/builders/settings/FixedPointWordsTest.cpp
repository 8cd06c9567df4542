/*
 * Pins the bit patterns made when phases and scaled products become fixed-width words. Fractions
 * below the last bit are dropped toward zero, negatives become two's complement, excess high bits
 * are cut off, and NaN gives zero. The value read back is that of the stored word, not of the
 * request.
 */
#include "builders/settings/FixedPointWords.h"

#include <gtest/gtest.h>

#include <limits>

#include "builders/settings/NcoPhaseWord.h"
#include "tests/builders/BuilderFixture.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

TEST(NcoPhaseWordTest, ThePhaseIsFoldedIntoOneTurnOf21Bits) {
    struct Case {
        double phase;
        std::int64_t word;
        double realised;
    };
    // The word is phase / 360 * 2^21 after folding: -90 becomes 270, and 0.75 * 2097152 = 1572864.
    // The -1e-15 case lies so close to a full turn that it lands on 0, while 359.9999999 is cut to
    // the last word, 2097151.
    const Case cases[] = {
        {-90.0, 1572864, 270.0}, {360.0, 0, 0.0},
        {180.0, 1048576, 180.0}, {720.0 + 90.0, 524288, 90.0},
        {-1e-15, 0, 0.0},        {kNaN, 0, 0.0},
        {kInf, 0, 0.0},          {359.9999999, 2097151, 359.99982833862305},
    };
    for (const Case& c : cases) {
        double realised = -1.0;
        EXPECT_EQ(convertPhaseToNcoPhaseWord(&realised, c.phase), c.word) << c.phase;
        EXPECT_EQ(realised, c.realised) << c.phase;
    }
    EXPECT_EQ(convertPhaseToNcoPhaseWord(nullptr, 180.0), 1048576);
}

TEST(FixedPointWordsTest, ProductsAreCutTowardZeroAndKeepTheirTwosComplementInTheWordWidth) {
    constexpr std::uint64_t k48Ones = (std::uint64_t{1} << 48) - 1;
    EXPECT_EQ(scaleToU48(1e6, 1e3), 1000000000u);
    EXPECT_EQ(scaleToU48(0x1p63, 2.0), k48Ones);  // beyond 64 bits: saturated, then cut to 48
    // 1.5 * 2^48 is 2^48 + 2^47, and the cut to 48 bits drops the upper part.
    EXPECT_EQ(scaleToU48(0x1p48, 1.5), std::uint64_t{1} << 47);
    EXPECT_EQ(scaleToU48(-1.0, 1.0), k48Ones);
    EXPECT_EQ(scaleToU48(kNaN, 1.0), 0u);

    std::uint64_t wide = 7;
    toFixedPointQ47(wide, 1.0);
    EXPECT_EQ(wide, std::uint64_t{1} << 47);
    toFixedPointQ47(wide, 0.75 + 0x1p-48);
    EXPECT_EQ(wide, (std::uint64_t{3} << 45));
    toFixedPointQ47(wide, kNaN);
    EXPECT_EQ(wide, 0u);

    std::uint32_t narrow = 7;
    toFixedPointQ10(narrow, 1.5);
    EXPECT_EQ(narrow, 1536u);
    // This is -1 after scaling by 1024, so all 18 bits of the word are ones.
    toFixedPointQ10(narrow, -1.0 / 1024);
    EXPECT_EQ(narrow, 0x3FFFFu);

    double realised = 7.0;
    EXPECT_EQ(toFixedPointQ18(narrow, realised, -0.5), -0.5);
    EXPECT_EQ(narrow, 0x20000u);
    EXPECT_EQ(realised, -0.5);
    toFixedPointQ18(narrow, realised, 0.5);  // one past the largest positive value: wraps to -0.5
    EXPECT_EQ(narrow, 0x20000u);
    EXPECT_EQ(realised, -0.5);
    toFixedPointQ18(narrow, realised, 0.25 + 0x1p-20);
    EXPECT_EQ(narrow, 0x10000u);
    EXPECT_EQ(realised, 0.25);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
