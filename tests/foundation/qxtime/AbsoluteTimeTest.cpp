/*
 * Tests a time value that holds whole seconds since the start of 1904 in a signed high word and a
 * binary fraction of a second in an unsigned low word. Most inputs and expected results come from
 * a helper that counts days with the standard calendar types, so the month arithmetic is compared
 * with an independent calendar. Conversions to local fields depend on the process-wide time zone
 * and therefore run in a fixture that sets it to UTC and puts the old one back.
 */
#include "foundation/qxtime/AbsoluteTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The low word counts units of 2^-64 second, so its top bit alone is half a second.
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// The time of a UTC date and time of day, whole seconds.
AbsoluteTime utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    // sys_days counts days from 1970-01-01, negative before it. For 1904-01-01 that is -24107
    // days, or -2082844800 seconds, which the offset added below cancels to 0.
    const std::int64_t unixSeconds =
        date.time_since_epoch().count() * 86400LL + hour * 3600 + minute * 60 + second;
    return AbsoluteTime::fromSeconds(unixSeconds + AbsoluteTime::kSecondsFrom1904To1970);
}

// -1 is no valid value for any of these fields, so a default object shows whether a refused
// conversion wrote something.
struct LocalFields {
    std::int32_t year = -1, month = -1, day = -1, hour = -1, minute = -1;
    bool operator==(const LocalFields&) const = default;
};

LocalFields localCalendar(const AbsoluteTime& time) {
    LocalFields f;
    AbsoluteTime::toLocalCalendar(time, f.year, f.month, f.day, f.hour, f.minute);
    return f;
}

// An exception of an unrelated type passes through and fails the test, while a call that returns
// normally yields a text that matches no expected message.
template <typename Exception, typename Call>
std::string thrownMessage(Call call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.what();
    }
    return "nothing thrown";
}

// Local-time conversions are checked in UTC; the previous zone is restored afterwards.
class AbsoluteTimeInUtc : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied before setenv, which may invalidate the pointer from getenv. The
        // comma makes both assignments the one statement the if governs.
        if (const char* zone = std::getenv("TZ"))
            previous_ = zone, hadZone_ = true;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // An empty TZ differs from an unset one, so the flag decides here, not whether previous_
        // is empty.
        if (hadZone_)
            setenv("TZ", previous_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string previous_;
    bool hadZone_ = false;
};

TEST(AbsoluteTimeTest, FromSecondsIsWholeSecondsSince1904) {
    EXPECT_EQ(AbsoluteTime::fromSeconds(0), (AbsoluteTime{0, 0}));
    EXPECT_EQ(AbsoluteTime::fromSeconds(-5), (AbsoluteTime{0, -5}));
    EXPECT_EQ(utc(1970, 1, 1), AbsoluteTime::fromSeconds(2082844800));
    EXPECT_EQ(utc(1904, 1, 1), AbsoluteTime::fromSeconds(0));
}

TEST(AbsoluteTimeTest, NowUtcFollowsTheSystemClockInWholeSeconds) {
    // Reading the system clock on both sides gives bounds that hold even if the second changes
    // between the calls.
    const std::int64_t before = std::time(nullptr);
    const AbsoluteTime now = AbsoluteTime::nowUtc();
    const std::int64_t after = std::time(nullptr);
    EXPECT_EQ(now.low, 0u);
    EXPECT_GE(now.high - AbsoluteTime::kSecondsFrom1904To1970, before);
    EXPECT_LE(now.high - AbsoluteTime::kSecondsFrom1904To1970, after);
}

TEST(AbsoluteTimeTest, UnixSecondsRoundHalfToEven) {
    struct Case {
        std::int64_t wholeSinceUnixEpoch;  // floor of the value
        std::uint64_t fraction;
        std::int64_t expected;
    };
    // A value is its floor plus the fraction: -1 with kHalf is -0.5 and goes to the even 0, -2
    // with kHalf is -1.5 and goes to -2. One unit either side of the half, nearness decides: 2
    // goes up to 3 or stays 2.
    const Case cases[] = {
        {0, kHalf, 0},      // 0.5
        {1, kHalf, 2},      // 1.5
        {-1, kHalf, 0},     // -0.5
        {-2, kHalf, -2},    // -1.5
        {2, kHalf + 1, 3},  // just above 2.5
        {2, kHalf - 1, 2},  // just below 2.5
        {-1, 0, -1},
    };
    for (const Case& c : cases) {
        const AbsoluteTime time{c.fraction, c.wholeSinceUnixEpoch + AbsoluteTime::kSecondsFrom1904To1970};
        EXPECT_EQ(AbsoluteTime::toUnixSeconds(time), c.expected) << c.wholeSinceUnixEpoch;
        EXPECT_EQ(AbsoluteTime::roundedSeconds(time), c.expected + AbsoluteTime::kSecondsFrom1904To1970);
    }
    // Rounding up past the largest whole second is refused rather than wrapped.
    const AbsoluteTime last{~std::uint64_t{0}, std::numeric_limits<std::int64_t>::max()};
    EXPECT_THROW(AbsoluteTime::roundedSeconds(last), std::out_of_range);
}

TEST(AbsoluteTimeTest, SecondsBeyond2038DoNotWrap) {
    const AbsoluteTime time = utc(2040, 2, 15, 8, 30);
    EXPECT_EQ(AbsoluteTime::toUnixSeconds(time), 2212907400);
}

TEST(AbsoluteTimeTest, AddMonthsFollowsTheCalendarMonthRule) {
    struct Case {
        AbsoluteTime start;
        int months;
        AbsoluteTime expected;
    };
    // A start on the last day of its month lands on the last day of the target month, so 30 April
    // gives 31 May. Other days keep their number unless the target month is too short: 30 January
    // 2023 becomes 28 February, while 28 February 2024, not the last day of a leap February, stays
    // the 28th.
    const Case cases[] = {
        {utc(2024, 1, 31, 12), 24, utc(2026, 1, 31, 12)},
        {utc(2024, 2, 29), 24, utc(2026, 2, 28)},  // last day stays last day
        {utc(2024, 2, 28), 24, utc(2026, 2, 28)},
        {utc(2023, 2, 28), 12, utc(2024, 2, 29)},  // last day of a common February
        {utc(2024, 1, 31), 1, utc(2024, 2, 29)},
        {utc(2023, 1, 30), 1, utc(2023, 2, 28)},
        {utc(2024, 4, 30), 1, utc(2024, 5, 31)},
        {utc(2024, 3, 15, 23, 59, 59), -3, utc(2023, 12, 15, 23, 59, 59)},
        {utc(2038, 2, 10, 9, 15), 24, utc(2040, 2, 10, 9, 15)},  // past the 32-bit limit
        {utc(1960, 6, 1), 24, utc(1962, 6, 1)},
    };
    for (const Case& c : cases) {
        const AbsoluteTime result = AbsoluteTime::addMonths(c.start, c.months);
        EXPECT_EQ(result, c.expected) << c.start.high << " + " << c.months;
    }
}

TEST(AbsoluteTimeTest, AddMonthsDropsTheFraction) {
    AbsoluteTime start = utc(2024, 5, 10);
    // Just under half a second, so cutting and rounding to nearest would give the same whole
    // second.
    start.low = kHalf - 1;
    EXPECT_EQ(AbsoluteTime::addMonths(start, 1), utc(2024, 6, 10));
}

// The calendar's ends, and the last time that many months can still be added to.
TEST(AbsoluteTimeTest, TheCalendarsRangeIsWhatAddMonthsTakes) {
    EXPECT_EQ(AbsoluteTime::kFirstCalendarSecond, utc(1400, 1, 1).high);
    EXPECT_EQ(AbsoluteTime::kLastCalendarSecond, utc(9999, 12, 31, 23, 59, 59).high);
    EXPECT_EQ(AbsoluteTime::lastSecondBeforeMonths(0), AbsoluteTime::kLastCalendarSecond);
    // From the last second of 9997, 24 months lead to the last second of 9999. One second later
    // the start is in January 9998 and the sum would fall in January 10000.
    const std::int64_t last = AbsoluteTime::lastSecondBeforeMonths(24);
    EXPECT_EQ(last, utc(9997, 12, 31, 23, 59, 59).high);
    EXPECT_EQ(AbsoluteTime::addMonths(AbsoluteTime::fromSeconds(last), 24), utc(9999, 12, 31, 23, 59, 59));
    EXPECT_THROW(AbsoluteTime::addMonths(AbsoluteTime::fromSeconds(last + 1), 24), std::out_of_range);
    EXPECT_EQ(AbsoluteTime::lastSecondBeforeMonths(2), utc(9999, 10, 31, 23, 59, 59).high);
}

TEST(AbsoluteTimeTest, AddMonthsRefusesYearsOutsideTheCalendar) {
    const std::string expected = "Year is out of valid range: 1400..9999";
    EXPECT_EQ(thrownMessage<std::out_of_range>([] { AbsoluteTime::addMonths(utc(9999, 6, 1), 12); }),
              expected);
    EXPECT_EQ(thrownMessage<std::out_of_range>([] { AbsoluteTime::addMonths(utc(1400, 6, 1), -12); }),
              expected);
    // Roughly 179 million years of months: a 32-bit month count would overflow here, yet the same
    // range error is expected.
    EXPECT_EQ(
        thrownMessage<std::out_of_range>([] { AbsoluteTime::addMonths(utc(9999, 12, 31), 0x7FFFFFFF); }),
        expected);
    // This start and the next lie outside the calendar themselves. From the minimum, even
    // subtracting the offset between 1904 and 1970 would overflow.
    EXPECT_EQ(thrownMessage<std::out_of_range>([] {
                  AbsoluteTime::addMonths(AbsoluteTime{0, std::numeric_limits<std::int64_t>::max()}, 1);
              }),
              expected);
    EXPECT_EQ(thrownMessage<std::out_of_range>([] {
                  AbsoluteTime::addMonths(AbsoluteTime{0, std::numeric_limits<std::int64_t>::min()}, 1);
              }),
              expected);
}

TEST_F(AbsoluteTimeInUtc, LocalCalendarOfTheUnixEpochAndLater) {
    EXPECT_EQ(localCalendar(AbsoluteTime::fromSeconds(2082844800)), (LocalFields{1970, 1, 1, 0, 0}));
    // The 59 seconds are cut, not rounded up into minute 46.
    EXPECT_EQ(localCalendar(utc(2024, 7, 4, 17, 45, 59)), (LocalFields{2024, 7, 4, 17, 45}));
    EXPECT_EQ(localCalendar(utc(2040, 2, 29, 6, 5)), (LocalFields{2040, 2, 29, 6, 5}));
}

TEST_F(AbsoluteTimeInUtc, HalfSecondBeforeTheEpochRoundsToIt) {
    // One second before the epoch plus a half is -0.5, which rounds to the even 0, the first
    // second accepted.
    const AbsoluteTime halfBefore{kHalf, AbsoluteTime::kSecondsFrom1904To1970 - 1};
    EXPECT_EQ(localCalendar(halfBefore), (LocalFields{1970, 1, 1, 0, 0}));

    // The factor is 2^64, so this is -1 + 0.4 = -0.6. It rounds to -1, before the epoch, and the
    // call must throw without writing a field.
    const AbsoluteTime pointSixBefore{static_cast<std::uint64_t>(0.4 * 18446744073709551616.0),
                                      AbsoluteTime::kSecondsFrom1904To1970 - 1};
    LocalFields untouched;
    EXPECT_EQ(thrownMessage<std::out_of_range>([&] {
                  AbsoluteTime::toLocalCalendar(pointSixBefore, untouched.year, untouched.month,
                                                untouched.day, untouched.hour, untouched.minute);
              }),
              "Cannot convert dates prior to Jan 1, 1970");
    EXPECT_EQ(untouched, LocalFields{});
}

TEST_F(AbsoluteTimeInUtc, LocalCalendarRefusesYearsBeyondTheCalendar) {
    LocalFields untouched;
    EXPECT_THROW(AbsoluteTime::toLocalCalendar(utc(10000, 1, 1), untouched.year, untouched.month,
                                               untouched.day, untouched.hour, untouched.minute),
                 std::exception);
    EXPECT_EQ(untouched, LocalFields{});
}

TEST(AbsoluteTimeTest, Shift128) {
    struct Case {
        std::uint64_t low;
        std::int64_t high;
        int count;
        bool signedShift;
        std::uint64_t expectedLow;
        std::int64_t expectedHigh;
    };
    const std::uint64_t ones = ~std::uint64_t{0};
    // A positive count shifts right and a negative one left across the joined 128 bits. Shifting
    // right by 64 moves high into low and fills high with the sign or with zeros; by 128 just that
    // fill remains. Shifting 0x8000000000000001 and 1 left by 1 carries the top bit of low over:
    // low becomes 2 and high 1 * 2 + 1 = 3.
    const Case cases[] = {
        {5, 0, -64, false, 0, 5},
        {0, -1, 64, true, ones, -1},
        {0, -1, 64, false, ones, 0},
        {123, 456, 128, false, 0, 0},
        {123, -456, 128, true, ones, -1},
        {123, 456, -128, false, 0, 0},
        {123, 456, 0, true, 123, 456},
        {0x8000000000000001ull, 1, -1, false, 2, 3},
        {2, 3, 1, false, 0x8000000000000001ull, 1},
        {0, std::numeric_limits<std::int64_t>::min(), 4, true, 0,
         static_cast<std::int64_t>(0xF800000000000000ull)},
        {0, std::numeric_limits<std::int64_t>::min(), 4, false, 0, 0x0800000000000000},
        {0, -2, 65, true, ones, -1},
        {1, 0, -127, false, 0, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        std::uint64_t low = c.low;
        std::int64_t high = c.high;
        AbsoluteTime::shift128(low, high, c.count, c.signedShift);
        EXPECT_EQ(low, c.expectedLow) << c.count;
        EXPECT_EQ(high, c.expectedHigh) << c.count;
    }
}

}  // namespace
