/*
 * Translates times, temperatures and passwords between the driver's types and the integers of the
 * kernel's blocks. Conversions toward the kernel that can go out of range answer an empty
 * optional, so the caller decides how to report it; the way back has no such case.
 * toCalibrationInfo puts the backward conversions together for a whole record.
 */
#include "hardware/driverProxy/DriverValueConversions.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "hardware/driverProxy/CityHash32.h"

namespace qxVelmarQXFgenPlugin::driverValues {

// Only out_of_range becomes an empty result; another exception would pass through to the caller.
std::optional<std::int64_t> toKernelSeconds(const AbsoluteTime& time) {
    try {
        return AbsoluteTime::roundedSeconds(time);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

AbsoluteTime fromKernelSeconds(std::int64_t seconds) {
    return AbsoluteTime::fromSeconds(seconds);
}

std::optional<std::int32_t> toTenths(double degrees) {
    // Truncation comes before the range check, so 25.67 gives 256 and 214748364.75 still gives
    // 2147483647.
    const double tenths = std::trunc(degrees * 10.0);
    // Both bounds are exact doubles; NaN fails both comparisons.
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // The lowest int32 value, -2147483648, is left out, which makes the range symmetric.
    constexpr double kLowest = -kHighest;
    // The check must precede the cast, because converting a double outside the int32 range is
    // undefined behaviour. The negated form is what rejects NaN.
    if (!(tenths >= kLowest && tenths <= kHighest))
        return std::nullopt;
    return static_cast<std::int32_t>(tenths);
}

double fromTenths(std::int32_t tenths) {
    return tenths / 10.0;
}

CalibrationInfo toCalibrationInfo(const Method05Record& record) {
    return CalibrationInfo{.firstTime = fromKernelSeconds(record.firstSeconds),
                           .temperature = fromTenths(record.temperatureTenths),
                           .secondTime = fromKernelSeconds(record.secondSeconds),
                           .thirdTime = fromKernelSeconds(record.thirdSeconds)};
}

// The string_view constructor searches for the terminating NUL, so the pointer must not be null;
// callers deal with a null password before this point.
std::uint32_t passwordHash(const char* password) {
    return cityHash32(std::string_view(password));
}

}  // namespace qxVelmarQXFgenPlugin::driverValues
