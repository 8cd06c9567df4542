/*
 * Converts error codes between their internal decimal form and the public 32-bit form, in both
 * directions. Two ranges of magnitudes are translated, with the sign carried by the top bit; codes
 * outside them pass through unchanged. Mapping and unmapping therefore undo each other over the
 * whole span tested.
 */
#include "foundation/qxerr/ErrorCodeMapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using qxzyl::mapErrorCode;
using qxzyl::unmapErrorCode;

// The cast is needed because 0xBFFA9400 and its like exceed the largest int32_t, and braces in the
// tables would reject the narrowing.
constexpr std::int32_t publicCode(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}

TEST(ErrorCodeMappingTest, MapsPlatformAndGenericRangesOnly) {
    struct Case {
        std::int32_t code;
        std::int32_t expected;
    };
    // The offset in the range is added to its public base: 52005 is 5 past 52000 and gives
    // 0xBFFA9405, and 89199 is 99 past 89100 and gives 0xBFFA6BB3. Both ends and their neighbours
    // are listed. The smallest int32_t is there because its magnitude has no positive int32_t.
    const Case cases[] = {
        {-52000, publicCode(0xBFFA9400)},
        {-52005, publicCode(0xBFFA9405)},
        {-52256, publicCode(0xBFFA9500)},
        {-52257, -52257},
        {-51999, -51999},
        {-89100, publicCode(0xBFFA6B50)},
        {-89199, publicCode(0xBFFA6BB3)},
        {-89200, -89200},
        {52000, publicCode(0x3FFA9400)},
        {89101, publicCode(0x3FFA6B51)},
        {0, 0},
        {publicCode(0xBFFA0010), publicCode(0xBFFA0010)},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapErrorCode(c.code), c.expected) << c.code;
}

TEST(ErrorCodeMappingTest, UnmapsPublicCodes) {
    EXPECT_EQ(unmapErrorCode(publicCode(0xBFFA9403)), -52003);
    EXPECT_EQ(unmapErrorCode(publicCode(0x3FFA6B51)), 89101);
    // One past 0xBFFA9500, the last public code of that range, so it comes back as it is.
    EXPECT_EQ(unmapErrorCode(publicCode(0xBFFA9501)), publicCode(0xBFFA9501));
    EXPECT_EQ(unmapErrorCode(-52000), -52000);
}

TEST(ErrorCodeMappingTest, UnmappingAMappedCodeGivesItBack) {
    // Starts ten below the first range and ends eleven past the second, so the codes around and
    // between them are covered too.
    for (std::int32_t magnitude = 51990; magnitude <= 89210; ++magnitude) {
        ASSERT_EQ(unmapErrorCode(mapErrorCode(-magnitude)), -magnitude);
        ASSERT_EQ(unmapErrorCode(mapErrorCode(magnitude)), magnitude);
    }
}

TEST(ErrorCodeMappingTest, InPlaceReplacesAndAnswers) {
    std::int32_t code = -52256;
    EXPECT_EQ(qxzyl::mapErrorCodeInPlace(code), publicCode(0xBFFA9500));
    EXPECT_EQ(code, publicCode(0xBFFA9500));
}

}  // namespace
