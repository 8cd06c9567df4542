/*
 * Converts between calendar dates and a time held as two words: whole seconds since 1904 in `high`
 * and a fraction in units of 1 / 2^64 second in `low`. Calendar work goes through Unix seconds:
 * the time is rounded to a whole second, split into a UTC date and second of day, changed, and put
 * together again. Results built this way have a zero fraction. Years outside 1400 to 9999 are
 * refused with std::out_of_range.
 */
#include "foundation/qxtime/AbsoluteTime.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace {

using Int128 = __int128;
using namespace std::chrono;

// Half a second in units of 1 / 2^64, which is 2^63.
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kFirstYear = 1400;
constexpr int kLastYear = 9999;

constexpr char kYearOutOfRange[] = "Year is out of valid range: 1400..9999";

// Nearest whole second of whole + fraction / 2^64; an exact half goes to the even second. Whole and
// fraction stay apart so that no value of the two words can overflow.
std::int64_t roundToWholeSeconds(Int128 whole, std::uint64_t fraction) {
    // 2.5 stays at 2 and 3.5 becomes 4. The fraction counts upwards for negative times too, so
    // -2.5 is held as -3 and one half, and rounds to -2.
    if (fraction > kHalf || (fraction == kHalf && (whole & 1) != 0))
        ++whole;
    // Checked after rounding, because the step up can itself carry the value past the 64-bit
    // range.
    if (whole < std::numeric_limits<std::int64_t>::min() || whole > std::numeric_limits<std::int64_t>::max())
        throw std::out_of_range(kYearOutOfRange);
    return static_cast<std::int64_t>(whole);
}

// C++ division truncates towards zero, so one is taken off when there is a remainder and the signs
// differ: -1 / 86400 gives 0, corrected to -1.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient - ((value % divisor != 0) && ((value < 0) != (divisor < 0)));
}

void checkYear(std::int64_t year) {
    if (year < kFirstYear || year > kLastYear)
        throw std::out_of_range(kYearOutOfRange);
}

// The calendar checks of a date, in the order the calendar library applies them.
year_month_day checkedDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    if (day < 1 || day > 31)
        throw std::out_of_range("Day of month value is out of range 1..31");
    if (month < 1 || month > 12)
        throw std::out_of_range("Month number is out of range 1..12");
    checkYear(year);
    // The checks above must precede these casts, which could turn a value out of range into a
    // valid-looking one. ok() then catches days that the month lacks, such as 31 April.
    const year_month_day date{std::chrono::year{static_cast<int>(year)},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        throw std::out_of_range("Day of month is not valid for year");
    return date;
}

// The second of the day runs from 0 to 86399, also for times before 1970.
struct UtcDateTime {
    year_month_day date;
    std::int64_t secondOfDay;
};

constexpr std::int64_t secondsSince1970(const year_month_day& date) {
    return sys_days{date}.time_since_epoch().count() * kSecondsPerDay;
}

// The calendar's range in seconds since 1970: [1400-01-01, 10000-01-01).
constexpr std::int64_t kFirstSecond = secondsSince1970(std::chrono::year{kFirstYear} / 1 / 1);
constexpr std::int64_t kEndSecond = secondsSince1970(std::chrono::year{kLastYear + 1} / 1 / 1);

// Second -1 falls on day -1, which is 1969-12-31, and leaves -1 + 86400 = 86399 as the second of
// the day.
UtcDateTime utcDateTime(std::int64_t unixSeconds) {
    if (unixSeconds < kFirstSecond || unixSeconds >= kEndSecond)
        throw std::out_of_range(kYearOutOfRange);
    const std::int64_t days = floorDivide(unixSeconds, kSecondsPerDay);
    return {year_month_day{sys_days{std::chrono::days{days}}}, unixSeconds - days * kSecondsPerDay};
}

std::int64_t unixSecondsOf(const year_month_day& date, std::int64_t secondOfDay) {
    return secondsSince1970(date) + secondOfDay;
}

AbsoluteTime fromUnixSeconds(std::int64_t unixSeconds) {
    return AbsoluteTime::fromSeconds(unixSeconds + AbsoluteTime::kSecondsFrom1904To1970);
}

}  // namespace

const std::int64_t AbsoluteTime::kFirstCalendarSecond = kFirstSecond + kSecondsFrom1904To1970;
const std::int64_t AbsoluteTime::kLastCalendarSecond = kEndSecond - 1 + kSecondsFrom1904To1970;

// Counts months back from December 9999, whose index is 119999, and answers the last second of the
// month reached. One month gives index 119998, November 9999, so the answer is 23:59:59 on the
// 30th, in seconds since 1904.
std::int64_t AbsoluteTime::lastSecondBeforeMonths(int months) {
    const std::int64_t monthIndex = (kLastYear + 1) * 12LL - 1 - months;
    const year_month last{std::chrono::year{static_cast<int>(floorDivide(monthIndex, 12))},
                          std::chrono::month{static_cast<unsigned>(monthIndex % 12 + 1)}};
    return secondsSince1970(year_month_day_last{last / std::chrono::last}) + kSecondsPerDay - 1 +
           kSecondsFrom1904To1970;
}

AbsoluteTime AbsoluteTime::fromSeconds(std::int64_t secondsSince1904) {
    return {0, secondsSince1904};
}

// The clock is read in whole seconds. Going through the calendar fields applies the date checks;
// tm_year counts from 1900 and tm_mon from zero, hence the additions.
AbsoluteTime AbsoluteTime::nowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    if (!gmtime_r(&now, &fields))
        throw std::runtime_error("could not convert calendar time to UTC time");
    const year_month_day date = checkedDate(fields.tm_year + 1900LL, fields.tm_mon + 1LL, fields.tm_mday);
    return fromUnixSeconds(
        unixSecondsOf(date, fields.tm_hour * 3600LL + fields.tm_min * 60LL + fields.tm_sec));
}

// A positive count shifts right and a negative one left. Bits pushed out are dropped, and right
// shifts bring in copies of the sign when `signedShift` is set, otherwise zeros.
void AbsoluteTime::shift128(std::uint64_t& low, std::int64_t& high, int count, bool signedShift) {
    const std::uint64_t fill = signedShift && high < 0 ? ~std::uint64_t{0} : 0;
    auto upper = static_cast<std::uint64_t>(high);
    if (count == 0)
        return;
    // The extreme counts are handled first, which also keeps the negation below away from the
    // smallest int, whose negative does not fit.
    if (count < -127) {
        low = 0;
        upper = 0;
    } else if (count > 127) {
        low = fill;
        upper = fill;
    } else if (count < 0) {
        unsigned m = static_cast<unsigned>(-count);
        // A shift of 64 or more moves a whole word first: for a count of -65, `low` becomes the
        // upper word and one bit remains to shift.
        if (m >= 64) {
            upper = low;
            low = 0;
            m -= 64;
        }
        // Without this test a remainder of zero would shift by 64 - 0 = 64 bits, which is
        // undefined for a 64-bit word.
        if (m > 0) {
            upper = (upper << m) | (low >> (64 - m));
            low <<= m;
        }
    } else {
        unsigned n = static_cast<unsigned>(count);
        if (n >= 64) {
            low = upper;
            upper = fill;
            n -= 64;
        }
        if (n > 0) {
            low = (low >> n) | (upper << (64 - n));
            upper = (upper >> n) | (fill << (64 - n));
        }
    }
    high = static_cast<std::int64_t>(upper);
}

// The subtraction is done in 128 bits, so even the smallest `high` cannot overflow; the range is
// checked after rounding.
std::int64_t AbsoluteTime::toUnixSeconds(const AbsoluteTime& time) {
    return roundToWholeSeconds(static_cast<Int128>(time.high) - kSecondsFrom1904To1970, time.low);
}

std::int64_t AbsoluteTime::roundedSeconds(const AbsoluteTime& time) {
    return roundToWholeSeconds(time.high, time.low);
}

AbsoluteTime AbsoluteTime::addMonths(const AbsoluteTime& time, int months) {
    const UtcDateTime start = utcDateTime(toUnixSeconds(time));
    const std::int64_t monthIndex =
        static_cast<int>(start.date.year()) * 12LL + static_cast<unsigned>(start.date.month()) - 1 + months;
    // Rounding down keeps the month right when the count is negative. January 2024 less one month
    // is index 24287, giving year 2023 and 24287 - 24276 + 1 = 12, December.
    const std::int64_t targetYear = floorDivide(monthIndex, 12);
    checkYear(targetYear);
    const year_month target{std::chrono::year{static_cast<int>(targetYear)},
                            std::chrono::month{static_cast<unsigned>(monthIndex - targetYear * 12 + 1)}};
    const std::chrono::day lastDay = year_month_day_last{target / last}.day();
    // The last day of a month maps to the last day of the target, so 30 April plus one month is 31
    // May. Other days are only cut to fit: 30 January plus one month gives the end of February.
    const bool startsOnLastDay =
        start.date.day() == year_month_day_last{start.date.year() / start.date.month() / last}.day();
    const std::chrono::day day = startsOnLastDay ? lastDay : std::min(start.date.day(), lastDay);
    return fromUnixSeconds(unixSecondsOf(target / day, start.secondOfDay));
}

void AbsoluteTime::toLocalCalendar(const AbsoluteTime& time, std::int32_t& year, std::int32_t& month,
                                   std::int32_t& day, std::int32_t& hour, std::int32_t& minute) {
    const std::int64_t unixSeconds = toUnixSeconds(time);
    // The limit applies to UTC seconds, so second 0 is accepted although zones west of Greenwich
    // show 31 December 1969 for it.
    if (unixSeconds < 0)
        throw std::out_of_range("Cannot convert dates prior to Jan 1, 1970");
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm fields{};
    if (!localtime_r(&seconds, &fields))
        throw std::runtime_error("could not convert calendar time to local time");
    // The outputs are assigned only after this last check, so they keep their old values when an
    // exception is thrown.
    const year_month_day date = checkedDate(fields.tm_year + 1900LL, fields.tm_mon + 1LL, fields.tm_mday);
    year = static_cast<int>(date.year());
    month = static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
    day = static_cast<std::int32_t>(static_cast<unsigned>(date.day()));
    hour = fields.tm_hour;
    minute = fields.tm_min;
}
