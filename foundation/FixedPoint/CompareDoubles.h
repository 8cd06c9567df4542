#pragma once

namespace qxVelmarQXFgenPlugin {

// Three-way comparison with a relative tolerance of 1e-12: 0 when the difference divided by the larger
// magnitude is below it (against 0, the other value's magnitude); otherwise -1 when a < b, else 1.
// A NaN on either side gives 1.
int compareDoubles(const double& a, const double& b);

// The same with the tighter relative tolerance 1e-15, which the range checks of attribute values use.
int compareWithTolerance(const double& a, const double& b);

// Whether value is not a number, below the minimum, or above the maximum when that is a number; both
// comparisons by compareDoubles, so a value within 1e-12 relative of a limit is on it.
bool isOutsideLimits(double value, double minimum, double maximum);

}  // namespace qxVelmarQXFgenPlugin
