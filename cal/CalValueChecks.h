#pragma once

// Refusals of values given to the calibration exports, raised before anything reaches the board: the
// parameter error 0xBFFA0010 with the refused value under kUsageTypeRequestedValue.
namespace qxVelmarQXFgenPlugin::calChecks {

// Without further entries.
[[noreturn]] void throwInvalidRequestedValue(double requested);
// After the limits: kUsageTypeMinValue, kUsageTypeMaxValue, then the requested value.
[[noreturn]] void throwOutOfRange(double minimum, double maximum, double requested);

// A finite number.
void requireFinite(double value);
// A finite number above 0.
void requirePositive(double value);

}  // namespace qxVelmarQXFgenPlugin::calChecks
