// The external calibration's dates and the board's password, on the simulated kernel device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::caltest::dateExports {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace chrono = std::chrono;

// Writes calibration dates and passwords through the exports and reads back what the board holds
// afterwards. Dates travel as seconds since 1904, and one outside the calendar's limits is refused
// before any kernel method is sent. A date write carries the password its session was opened with,
// and the board compares it, so changing the board's password leaves open sessions with the old
// one until they are reopened. Refusals are checked by their code, by the text of the status
// record and by the board's unchanged state.
constexpr auto kWrongPassword = qxerr::catalogue::kErrorCalibrationPasswordMismatch.code;

// Seconds since 1904-01-01 00:00:00 UTC of a UTC calendar time.
std::int64_t secondsSince1904(chrono::year_month_day date, chrono::hours hour) {
    // Adding hours to a day gives a time counted in whole hours, so callers add the remaining
    // seconds themselves: 23h plus 3599 is 23:59:59. 1970-01-01 at 0h gives 0 here and 2082844800
    // after the offset is added.
    const auto since1970 = chrono::sys_days(date) + hour;
    return since1970.time_since_epoch() / chrono::seconds(1) + AbsoluteTime::kSecondsFrom1904To1970;
}

class CalDateExportsTest : public CalFixture {
protected:
    // Returns a copy of what the board holds now, so call it again after each write. In this
    // record secondSeconds is the verification time and thirdSeconds the due date.
    Method05Record calibrationDates() const {
        return device->inspect([](const SimulatedBoardState& s) { return s.calibrationInformation; });
    }
};

TEST_F(CalDateExportsTest, DueDateIsTwoCalendarYearsAfterTheVerification) {
    using namespace chrono;
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    // The due date keeps the calendar day and the hour rather than adding a fixed number of days.
    // 2024-02-29 has no counterpart in 2026, so it falls back to the last day of that February,
    // the 28th.
    const struct {
        year_month_day verified;
        year_month_day due;
    } cases[] = {{2024y / January / 31, 2026y / January / 31},
                 {2024y / February / 29, 2026y / February / 28},
                 {2023y / November / 30, 2025y / November / 30}};
    for (const auto& c : cases) {
        ASSERT_EQ(qxVelmarCal_WriteExternalCalDateTimes(handle, secondsSince1904(c.verified, 10h), nullptr),
                  0);
        EXPECT_EQ(calibrationDates().secondSeconds, secondsSince1904(c.verified, 10h));
        EXPECT_EQ(calibrationDates().thirdSeconds, secondsSince1904(c.due, 10h));
    }

    // This writes the verification time alone. The due date must still be the one the last table
    // row left, 2025-11-30 at 10h, so the order of the rows matters here.
    const std::int64_t verified = secondsSince1904(2030y / May / 1, 0h);
    ASSERT_EQ(qxVelmarCal_WriteExternalCalVerificationTime(handle, verified, nullptr), 0);
    EXPECT_EQ(calibrationDates().secondSeconds, verified);
    EXPECT_EQ(calibrationDates().thirdSeconds, secondsSince1904(2025y / November / 30, 10h))
        << "one date only";
    ASSERT_EQ(qxVelmarCal_WriteExternalCalDueDate(handle, verified + 1, nullptr), 0);
    EXPECT_EQ(calibrationDates().thirdSeconds, verified + 1);

    // The latest verification whose due date still fits: 9997-12-31 23:59:59 plus two years is
    // 9999-12-31 23:59:59, the last second of the calendar.
    const std::int64_t lastWithDueDate = secondsSince1904(9997y / December / 31, 23h) + 3599;
    ASSERT_EQ(qxVelmarCal_WriteExternalCalDateTimes(handle, lastWithDueDate, nullptr), 0);
    EXPECT_EQ(calibrationDates().thirdSeconds, secondsSince1904(9999y / December / 31, 23h) + 3599);
}

// Every date is read back as a calendar date (1400 to 9999): one outside it, or a verification whose due
// date would be, is the caller's mistake, named with the limits, and nothing reaches the board.
TEST_F(CalDateExportsTest, DatesOutsideTheCalendarAreRefusedWithTheirLimits) {
    using namespace chrono;
    // The extremes of the 64-bit type leave no room for arithmetic: adding two years or an epoch
    // offset before the range check would overflow.
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    // One second before the first accepted date, so it is -15904598401 where the minimum named in
    // the record is -15904598400.
    const std::int64_t before1400 = secondsSince1904(1400y / January / 1, 0h) - 1;
    // 23h plus 3600 seconds is midnight of the following day, the first second after the year
    // 9999.
    const std::int64_t after9999 = secondsSince1904(9999y / December / 31, 23h) + 3600;
    const std::uint8_t blob[4] = {1, 2, 3, 4};
    const std::uint64_t handle = open(CalSessionKind::kUtility);
    // Each row pairs an export with the parameter name its refusal must give. The lambdas hold the
    // session handle by reference, so it has to be declared before the table and outlive it.
    const struct {
        const char* named;
        std::function<std::int32_t(std::int64_t, qxVelmarCal_Status*)> write;
        std::vector<std::int64_t> wrongs;
    } cases[] = {
        {"verificationTime",
         [&](auto t, auto* s) { return qxVelmarCal_WriteExternalCalDateTimes(handle, t, s); },
         {secondsSince1904(9998y / June / 1, 0h), 1'000'000'000'000, kEarliest, before1400}},
        {"verificationTime",
         [&](auto t, auto* s) { return qxVelmarCal_WriteExternalCalVerificationTime(handle, t, s); },
         {kLatest, kEarliest, before1400, after9999}},
        {"dueDate",
         [&](auto t, auto* s) { return qxVelmarCal_WriteExternalCalDueDate(handle, t, s); },
         {kLatest, kEarliest, before1400, after9999}},
        {"date",
         [&](auto t, auto* s) { return qxVelmarCal_CalDataSetAdjustmentInfo(handle, 0, t, 20, s); },
         {kLatest, kEarliest}},
        {"selfCalTime",
         [&](auto t, auto* s) { return qxVelmarCal_WriteSelfCalDataToHardware(handle, blob, 4, t, 20, s); },
         {kLatest, kEarliest}},
    };
    for (const auto& c : cases) {
        for (const std::int64_t wrong : c.wrongs) {
            SCOPED_TRACE(std::string(c.named) + " " + std::to_string(wrong));
            Record refused;
            // Empties the call log, so that the last check of the pass sees this call alone. An
            // empty log then means the date was refused before any kernel method was sent.
            device->clearCalls();
            EXPECT_EQ(c.write(wrong, refused.get()), qxtest::kIviInvalidValue);
            EXPECT_THAT(refused.elaboration(), HasSubstr(std::string("Parameter Name: ") + c.named));
            // The lower limit is the same for all of these exports: 1400-01-01 is 184081 days
            // before 1904, and 184081 * 86400 = 15904598400.
            EXPECT_THAT(refused.elaboration(), HasSubstr("Minimum Value: -15904598400"));
            EXPECT_THAT(refused.elaboration(), HasSubstr("Requested Value: " + std::to_string(wrong)));
            EXPECT_THAT(takeMethods(), ::testing::IsEmpty());
        }
    }
    // The limits themselves are accepted: one second later than the first refused value, and one
    // second earlier than the last.
    EXPECT_EQ(qxVelmarCal_WriteExternalCalVerificationTime(handle, before1400 + 1, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_WriteExternalCalDueDate(handle, after9999 - 1, nullptr), 0);
}

TEST_F(CalDateExportsTest, DatesAreSentWithTheSessionsPasswordAndRefusedByTheBoardWhenItIsWrong) {
    const std::uint64_t hardware = open(CalSessionKind::kHardware);
    Record record;
    EXPECT_EQ(qxVelmarCal_WriteExternalCalDateTimes(hardware, 3'800'000'000, record.get()), kWrongPassword)
        << "a hardware session sends the empty password";
    // The refused write leaves the record as it was constructed, with neither the verification
    // time nor the due date filled in.
    EXPECT_EQ(calibrationDates(), Method05Record{});
    // The handle stays open while the board's password changes. Its next write is accepted, which
    // shows that the password is compared at each write and not once when the session opens.
    device->setCalibrationPassword("");
    EXPECT_EQ(qxVelmarCal_WriteExternalCalDueDate(hardware, 3'800'000'000, nullptr), 0);
}

// A simulated board starts with the empty password, which its session sends.
TEST_F(CalDateExportsTest, ASimulatedBoardKeepsItsDatesAndPasswordAsABoardDoes) {
    const std::uint64_t handle = open(CalSessionKind::kSimulated);
    // Reads the date through the session's own hardware object, not from the device that
    // calibrationDates inspects.
    const auto verification = [&] {
        AbsoluteTime time;
        sessionOf(handle).getHardware()->readCalibrationInfo(time);
        return time;
    };
    ASSERT_EQ(qxVelmarCal_WriteExternalCalDateTimes(handle, 3'800'000'000, nullptr), 0);
    EXPECT_EQ(verification(), AbsoluteTime::fromSeconds(3'800'000'000));

    // The new password comes before the old one in the argument list. The old one is wrong here,
    // so the change is refused.
    EXPECT_EQ(qxVelmarCal_ChangeExternalCalPassword(handle, "next", "not the board's", nullptr),
              kWrongPassword);
    EXPECT_EQ(qxVelmarCal_WriteExternalCalVerificationTime(handle, 3'800'000'001, nullptr), 0)
        << "a refused change keeps the password";
    ASSERT_EQ(qxVelmarCal_ChangeExternalCalPassword(handle, "next", "", nullptr), 0);
    // The change succeeded at the board, but this session goes on sending its earlier password, so
    // both of the following writes are refused.
    EXPECT_EQ(qxVelmarCal_WriteExternalCalDueDate(handle, 3'900'000'000, nullptr), kWrongPassword);
    EXPECT_EQ(qxVelmarCal_WriteExternalCalVerificationTime(handle, 3'800'000'002, nullptr), kWrongPassword);
    // The last accepted write was the one ending in 1; the refused one ending in 2 must not
    // replace it.
    EXPECT_EQ(verification(), AbsoluteTime::fromSeconds(3'800'000'001)) << "a refused date keeps the last";
}

// The board answers a wrong password as access denied; the caller is told it is the password, and whose.
TEST_F(CalDateExportsTest, AWrongPasswordIsToldAsAPasswordAndNamesWhoseItIs) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal, "session-guess");
    const std::uint8_t blob[] = {1, 2, 3};
    const std::string session = "The password refused is the one the calibration session was opened with.";
    // Two sources of password are covered. The date writes and the flush use the session's, so the
    // elaboration speaks of the session; the last export takes its own as an argument, so the
    // elaboration names that parameter.
    const struct {
        const char* function;
        std::function<std::int32_t(qxVelmarCal_Status*)> call;
        std::string elaboration;
    } writes[] = {
        {"WriteExternalCalDateTimes",
         [&](auto* s) { return qxVelmarCal_WriteExternalCalDateTimes(handle, 3'800'000'000, s); }, session},
        {"WriteExternalCalVerificationTime",
         [&](auto* s) { return qxVelmarCal_WriteExternalCalVerificationTime(handle, 3'800'000'000, s); },
         session},
        {"WriteExternalCalDueDate",
         [&](auto* s) { return qxVelmarCal_WriteExternalCalDueDate(handle, 3'800'000'000, s); }, session},
        {"CalDataFlush", [&](auto* s) { return qxVelmarCal_CalDataFlush(handle, s); }, session},
        {"WriteExternalCalDataToHardware",
         [&](auto* s) {
             // This password differs from the session's, but both contain the word guess, so one
             // substring check below covers either of them leaking into the record.
             return qxVelmarCal_WriteExternalCalDataToHardware(handle, blob, 3, "call-guess", s);
         },
         "Parameter Name: password"},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.function);
        Record refused;
        EXPECT_EQ(write.call(refused.get()), kWrongPassword);
        // The description is the same for all five calls; the elaboration alone tells whose
        // password was refused.
        EXPECT_EQ(
            refused.description(),
            "The calibration password given does not match the board's, so the board took nothing the "
            "password protects; give the board's current password, or open the calibration session with it.");
        EXPECT_EQ(refused.elaboration(), write.elaboration);
        EXPECT_THAT(refused.json(), Not(HasSubstr("guess"))) << "a password is never shown";
    }
}

TEST_F(CalDateExportsTest, APasswordChangeReachesTheBoardButNotTheSession) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    ASSERT_EQ(qxVelmarCal_ChangeExternalCalPassword(handle, "next", kPassword, nullptr), 0);
    EXPECT_TRUE(device->hasCalibrationPassword("next"));
    EXPECT_EQ(qxVelmarCal_WriteExternalCalVerificationTime(handle, 3'800'000'000, nullptr), kWrongPassword)
        << "the session still sends the password it was opened with";
    // The refused change must leave "next" in force at the board, which the reopened session below
    // confirms by writing with it.
    EXPECT_EQ(qxVelmarCal_ChangeExternalCalPassword(handle, "other", "wrong", nullptr), kWrongPassword);

    const std::uint64_t reopened = open(CalSessionKind::kExternalCal, "next");
    EXPECT_EQ(qxVelmarCal_WriteExternalCalVerificationTime(reopened, 3'800'000'000, nullptr), 0);

    // With both passwords null, the new one is named, so it is checked first. The second row gives
    // a new password to reach the check of the old one.
    const struct {
        const char* newPassword;
        const char* oldPassword;
        const char* named;
    } nulls[] = {{nullptr, nullptr, "newPassword"}, {"a", nullptr, "oldPassword"}};
    for (const auto& c : nulls) {
        Record refused;
        device->clearCalls();
        // The handle is a number that open did not return in this test. Getting the null pointer
        // code for it shows that the pointers are checked before the handle is looked up.
        EXPECT_EQ(qxVelmarCal_ChangeExternalCalPassword(987654, c.newPassword, c.oldPassword, refused.get()),
                  qxtest::kIviNullPointer);
        EXPECT_THAT(refused.detail(), HasSubstr(std::string("Parameter Name: ") + c.named));
        EXPECT_THAT(takeMethods(), ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest::dateExports
