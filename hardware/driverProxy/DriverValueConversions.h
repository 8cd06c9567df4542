#pragma once

#include <cstdint>
#include <optional>

#include "boardInterface/VelmarDriverRecords.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/driverProxy/CalibrationInfo.h"

// Conversions between the driver's values and the kernel driver's wire values. Pure functions.
namespace qxVelmarQXFgenPlugin::driverValues {

// Whole seconds since 1904, rounded to the nearest second (a tie to the even one); empty when the
// rounded time does not fit the kernel's signed 64-bit field.
std::optional<std::int64_t> toKernelSeconds(const AbsoluteTime& time);
AbsoluteTime fromKernelSeconds(std::int64_t seconds);

// Tenths of a degree, truncated toward zero; empty for a temperature that is not finite or whose tenths
// lie outside +-0x7FFFFFFF, the range of the kernel's signed 32-bit field kept the same on both sides.
std::optional<std::int32_t> toTenths(double degrees);
// Those limits in degrees.
inline constexpr char kLowestTenthsText[] = "-214748364.7";
inline constexpr char kHighestTenthsText[] = "214748364.7";
double fromTenths(std::int32_t tenths);

CalibrationInfo toCalibrationInfo(const Method05Record& record);

// CityHash32 of the password's bytes up to its terminating NUL; the text itself goes nowhere else.
std::uint32_t passwordHash(const char* password);

}  // namespace qxVelmarQXFgenPlugin::driverValues
