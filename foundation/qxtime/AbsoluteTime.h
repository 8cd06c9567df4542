#pragma once

#include <cstddef>
#include <cstdint>

// A calibration timestamp: one signed 128-bit 64.64 fixed-point count of seconds since
// 1904-01-01 00:00:00 UTC (proleptic Gregorian calendar, no leap seconds); seconds = high + low / 2^64.
// The word order is the stored form: low (the fraction) first, so the pair is the value in
// little-endian order.
//
// Failures are thrown as standard exceptions (std::out_of_range, std::runtime_error), never as
// qxerr::Exception. A plain value type; the operations share no state.
struct AbsoluteTime {
    std::uint64_t low = 0;
    std::int64_t high = 0;

    // Seconds from 1904-01-01 to 1970-01-01 00:00:00 UTC.
    static constexpr std::int64_t kSecondsFrom1904To1970 = 2082844800;

    // The calendar's range in whole seconds since 1904: 1400-01-01 00:00:00 to 9999-12-31 23:59:59 UTC.
    static const std::int64_t kFirstCalendarSecond;
    static const std::int64_t kLastCalendarSecond;
    // The last second from which `months` (0 or more) calendar months later still lie in the calendar.
    static std::int64_t lastSecondBeforeMonths(int months);

    static AbsoluteTime fromSeconds(std::int64_t secondsSince1904);
    // The system clock in whole seconds.
    static AbsoluteTime nowUtc();
    // Shifts the 128-bit value in place: right for a positive count, left for a negative one;
    // with signedShift a negative value is shifted arithmetically.
    static void shift128(std::uint64_t& low, std::int64_t& high, int count, bool signedShift);
    // The time `months` calendar months later (earlier when negative), time of day kept, fraction 0.
    // The last day of a month stays the last day; a day the target month lacks becomes its last.
    static AbsoluteTime addMonths(const AbsoluteTime& time, int months);
    // Local calendar fields; the outputs are written only on success. Throws std::out_of_range for a
    // time before 1970-01-01 00:00:00 UTC once rounded.
    static void toLocalCalendar(const AbsoluteTime& time, std::int32_t& year, std::int32_t& month,
                                std::int32_t& day, std::int32_t& hour, std::int32_t& minute);
    // Seconds since 1970-01-01 00:00:00 UTC, rounded to the nearest second, a tie to the even one.
    static std::int64_t toUnixSeconds(const AbsoluteTime& time);
    // Whole seconds since 1904, rounded the same way (what the kernel driver is given).
    static std::int64_t roundedSeconds(const AbsoluteTime& time);

    friend bool operator==(const AbsoluteTime&, const AbsoluteTime&) = default;
};

static_assert(sizeof(AbsoluteTime) == 16);
static_assert(offsetof(AbsoluteTime, low) == 0);
static_assert(offsetof(AbsoluteTime, high) == 8);
