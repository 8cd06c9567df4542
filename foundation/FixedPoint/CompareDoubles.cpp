/*
 * Compares doubles by relative difference; one helper serves both public comparisons, and the
 * limit check builds on the looser one.
 */
#include "foundation/FixedPoint/CompareDoubles.h"

#include <algorithm>
#include <cmath>

namespace qxVelmarQXFgenPlugin {

namespace {

int compareRelative(double a, double b, double tolerance) {
    // Equal infinities must stop here, since their difference is NaN.
    if (a == b)
        return 0;
    double difference;
    // Against zero the quotient would be 1 for every value, so the magnitude itself is tested:
    // 1e-13 equals 0 at tolerance 1e-12.
    if (a == 0.0) {
        difference = std::fabs(b);
    } else if (b == 0.0) {
        difference = std::fabs(a);
    } else {
        difference = std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
    }
    if (difference < tolerance)
        return 0;
    return a < b ? -1 : 1;
}

}  // namespace

int compareDoubles(const double& a, const double& b) {
    return compareRelative(a, b, 1e-12);
}

int compareWithTolerance(const double& a, const double& b) {
    return compareRelative(a, b, 1e-15);
}

bool isOutsideLimits(double value, double minimum, double maximum) {
    if (std::isnan(value) || compareDoubles(value, minimum) < 0)
        return true;
    // Comparing with NaN gives 1, so a NaN minimum sets no limit by itself, while a NaN maximum
    // needs this test.
    return !std::isnan(maximum) && compareDoubles(value, maximum) > 0;
}

}  // namespace qxVelmarQXFgenPlugin
