/*
 * Checks two three-way comparisons that return -1, 0 or 1 and differ in how much deviation they
 * count as equal.
 */
#include "foundation/FixedPoint/CompareDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CompareDoublesTest, RelativeToleranceOrAbsoluteAgainstZero) {
    struct Case {
        double a;
        double b;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The absolute tolerance applies only against zero: 5e-13 equals 0.0, yet 1e-20 and 2e-20
    // differ because their relative gap is large. NaN gives 1 on either side, even against itself,
    // so swapping the arguments does not always flip the sign.
    const Case cases[] = {
        {1.0, 1.0, 0},         {1.0, 1.0 + 1e-13, 0}, {1.0, 1.0 + 1e-11, -1},
        {1.0 + 1e-11, 1.0, 1}, {0.0, 5e-13, 0},       {0.0, 2e-12, -1},
        {-2e-12, 0.0, -1},     {1e-20, 2e-20, -1},    {1e6, 1e6 * (1 + 5e-13), 0},
        {nan, 1.0, 1},         {1.0, nan, 1},         {nan, nan, 1},
        {inf, inf, 0},         {-inf, 1.0, -1},       {inf, 1.0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qxVelmarQXFgenPlugin::compareDoubles(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(CompareDoublesTest, TheRangeCheckToleranceIsTighter) {
    using qxVelmarQXFgenPlugin::compareWithTolerance;
    EXPECT_EQ(compareWithTolerance(5e-10, 5.000000000000003e-10), 0);
    EXPECT_EQ(compareWithTolerance(2.0000000000000004, 2.0), 0);
    // compareDoubles calls this same pair equal; here the deviation of 1e-13 already counts.
    EXPECT_EQ(compareWithTolerance(1.0 + 1e-13, 1.0), 1);
    EXPECT_EQ(compareWithTolerance(-2.001, -2.0), -1);
    EXPECT_EQ(compareWithTolerance(0.0, 5e-16), 0);
    EXPECT_EQ(compareWithTolerance(0.0, 2e-15), -1);
}

}  // namespace
