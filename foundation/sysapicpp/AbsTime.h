#pragma once

#include <cstdint>
#include <ctime>

#include "foundation/qxtime/AbsoluteTime.h"

// Conversions between the service's 128-bit absolute time and calendar time in the process's local
// time zone. Re-entrant.
namespace qx::dsc {

// With `round`, to the nearest second with a tie to the even second; otherwise the fraction is dropped
// toward zero. Throws exception::OutOfRange (line 71) for a time localtime_r cannot express.
std::tm absTimeToLocalTime(const AbsoluteTime& time, bool round);
// Through mktime; a result of 0 or less throws exception::OutOfRange (line 44). The fraction is 0.
AbsoluteTime localDateTimeToAbsTime(const std::tm& local);
// Right for a positive count, left for a negative one; with `signFill` a negative value fills with ones.
void shiftFixed128(std::uint64_t& low, std::int64_t& high, int count, bool signFill);

}  // namespace qx::dsc
