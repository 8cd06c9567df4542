/*
 * Checks the lockstep delay arithmetic of the session and the forwarding of protocol steps to the
 * board's sync engine. One call, computeSampleClockDelay, stores its result and commits it, while
 * relativeDelayShift only returns a value. Tests therefore look at the stored delay and the log as
 * well as the result, above all after a refusal. The period and multiplier come from the fixture
 * and are rewritten where a test needs other values.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/session/LockstepSessionFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Equal to the period that the fixture writes, so bounds and expected shifts can be given as
// multiples of it.
constexpr double kPeriod = 1e-7;

class SessionSynchronisationTest : public test::LockstepSessionFixture {
protected:
    template <typename Body>
    std::int32_t raised(Body&& body) {
        return test::raisedCode(body, failure);
    }

    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(SessionSynchronisationTest, TheDelayIsTakenModuloTheLockstepSpanWithTheCommittedDelayAndCommitted) {
    // The span is 1e-7 times 10, or 1e-6 s, so 1.5e-6 leaves a remainder of 5e-7. The tolerance
    // allows for floating-point rounding.
    session->computeSampleClockDelay(1.5e-6);
    EXPECT_NEAR(sampleClockDelay(), 5e-7, 1e-18);
    EXPECT_THAT(log, Contains("commitSettings"));
    EXPECT_EQ(state(), 4);

    // With 2e-7 already committed, the sum is 1.7e-6 and the remainder 7e-7.
    session->getLockstepCommittedDelay()->seconds = 2e-7;
    session->computeSampleClockDelay(1.5e-6);
    EXPECT_NEAR(sampleClockDelay(), 7e-7, 1e-18);
}

TEST_F(SessionSynchronisationTest, AZeroMultiplierOrADelayBelowZeroOrNotANumberChangesNothing) {
    struct Case {
        const char* what;
        unsigned int multiplier;
        double delay;
    };
    // Each case has one bad input, with the other kept usable, so a refusal can be traced to that
    // input.
    for (const Case& c : {Case{"zero multiplier", 0, 1e-7}, Case{"negative delay", 10, -1e-9},
                          Case{"not a number", 10, std::numeric_limits<double>::quiet_NaN()},
                          Case{"infinite", 10, std::numeric_limits<double>::infinity()}}) {
        // Written again for each case because the first one sets the multiplier to zero, which
        // would make the later cases fail for the wrong reason.
        setLockstepTiming(kPeriod, c.multiplier);
        log.clear();
        EXPECT_EQ(raised([&] { session->computeSampleClockDelay(c.delay); }), qxtest::kErrorSoftwareFault)
            << c.what;
        EXPECT_EQ(qxtest::errorConstantOf(*failure), "qxzyl::kErrorSoftwareFault");
        EXPECT_EQ(qxtest::orderedDataOf(*failure), "") << c.what;
        EXPECT_EQ(sampleClockDelay(), 0.0) << c.what;
        EXPECT_THAT(log, Not(Contains("commitSettings"))) << c.what;
    }
}

TEST_F(SessionSynchronisationTest, AZeroLockstepPeriodIsRefusedBeforeAnythingIsWritten) {
    setLockstepTiming(0.0, 10);
    // A relative delay of 0.0 is within any bounds, so the error can only come from the period.
    EXPECT_EQ(raised([&] { session->relativeDelayShift(0.0); }), qxtest::kErrorSoftwareFault);
    EXPECT_THAT(qxtest::orderedDataOf(*failure), HasSubstr("Required attributes are incorrect."));
}

// A negative delay has one period added: -0.25 of a period becomes 0.75, and minus one period
// becomes 0. Values from zero up to and including one period are returned as they are.
TEST_F(SessionSynchronisationTest, ARelativeDelayWithinOnePeriodIsMovedIntoThePositiveHalf) {
    struct Case {
        double relative;
        double shift;
    };
    for (const Case& c :
         {Case{-0.25 * kPeriod, 0.75 * kPeriod}, Case{0.5 * kPeriod, 0.5 * kPeriod}, Case{-kPeriod, 0.0},
          Case{kPeriod, kPeriod}, Case{kPeriod * (1 + 1e-16), kPeriod}}) {
        EXPECT_NEAR(session->relativeDelayShift(c.relative), c.shift, 1e-20) << c.relative;
    }
    // The shift is handed back to the caller; the stored delay and the committed settings stay as
    // they were.
    EXPECT_EQ(sampleClockDelay(), 0.0);
    EXPECT_THAT(log, Not(Contains("commitSettings")));
}

TEST_F(SessionSynchronisationTest, ARelativeDelayBeyondOnePeriodIsAnInvalidValueNamingBothBounds) {
    // One and a half periods is 150 ns, outside the allowed range of -100 ns to 100 ns that the
    // error data reports.
    EXPECT_EQ(raised([&] { session->relativeDelayShift(1.5 * kPeriod); }), qxtest::kIviInvalidValue);
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "IVI_ERROR_INVALID_VALUE");
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeInvalidValue","value":"150.0e-9","value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeMinValue","value":"-100.000000e-9","value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeMaxValue","value":"100.000000e-9","value_type":"float"}])");

    // The lower bound is tested just outside, at -1.01 periods. Not a number must be refused as
    // well, although it compares false against either bound.
    for (double relative : {-1.01 * kPeriod, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(raised([&] { session->relativeDelayShift(relative); }), qxtest::kIviInvalidValue)
            << relative;
        EXPECT_THAT(qxtest::orderedDataOf(*failure),
                    HasSubstr(R"("usage":"kUsageTypeMaxValue","value":"100.000000e-9")"));
    }
    EXPECT_EQ(sampleClockDelay(), 0.0);
    EXPECT_THAT(log, Not(Contains("commitSettings")));
}

TEST_F(SessionSynchronisationTest, TheProtocolStepsAndTheMeasurementRunOnTheBoardsSyncEngine) {
    double time = 0.0;
    session->lockstepStep1();
    session->lockstepStep2();
    session->lockstepStep3();
    session->measureLockstepTime(time);
    // The caller passes 5 only; the session adds the second argument, 1000, the same number it
    // uses for the measurement.
    session->adjustLockstepDelay(5);
    EXPECT_EQ(time, 4e-6);
    EXPECT_THAT(log, ElementsAre("lockstepStep1", "lockstepStep2", "lockstepStep3",
                                 "measureLockstepTime 1000", "adjustLockstepDelay 5 1000"));

    // The engine now throws at the start of each operation, before it records or returns anything.
    board->sync.fault = [] { QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter); };
    // A value that the engine would not return, so an output overwritten despite the error would
    // be noticed.
    time = 1.0;
    EXPECT_EQ(raised([&] { session->measureLockstepTime(time); }), -52005);
    EXPECT_EQ(time, 1.0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
