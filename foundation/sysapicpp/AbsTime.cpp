/*
 * Converts between 128-bit absolute time and local calendar time by way of whole Unix seconds, so
 * the fraction is rounded or dropped before the platform's calendar functions see the value.
 */
#include "foundation/sysapicpp/AbsTime.h"

#include "foundation/qxhtl/dsc/Exceptions.h"

namespace qx::dsc {
namespace {

// For example, -1.5 seconds is held as -2 whole seconds plus a fraction of one half, and gives -1.
std::int64_t truncatedUnixSeconds(const AbsoluteTime& time) {
    const std::int64_t seconds = time.high - AbsoluteTime::kSecondsFrom1904To1970;
    // Toward zero: a negative value with a fraction lies above its whole seconds.
    return seconds < 0 && time.low != 0 ? seconds + 1 : seconds;
}

}  // namespace

std::tm absTimeToLocalTime(const AbsoluteTime& time, bool round) {
    const std::time_t seconds =
        static_cast<std::time_t>(round ? AbsoluteTime::toUnixSeconds(time) : truncatedUnixSeconds(time));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        throw exception::OutOfRange("./qx/dsc/osdep/AbsTimeToString.h", 71);
    return local;
}

AbsoluteTime localDateTimeToAbsTime(const std::tm& local) {
    // mktime normalizes the fields it is given, so it works on a copy.
    std::tm copy = local;
    const std::time_t seconds = std::mktime(&copy);
    // mktime reports failure as -1, which this test covers along with the epoch itself.
    if (seconds <= 0)
        throw exception::OutOfRange("./qx/dsc/osdep/LocalDateTimeToAbsTime.h", 44);
    return AbsoluteTime{0, static_cast<std::int64_t>(seconds) + AbsoluteTime::kSecondsFrom1904To1970};
}

void shiftFixed128(std::uint64_t& low, std::int64_t& high, int count, bool signFill) {
    AbsoluteTime::shift128(low, high, count, signFill);
}

}  // namespace qx::dsc
