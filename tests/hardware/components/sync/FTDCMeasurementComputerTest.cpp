/*
 * Checks how two fine times, a stop-clock count and a fixed start offset become one measured time.
 * The raw value is startOffset + (first - second) * mclkPeriod + count * stop clock period. The
 * computer tries it shifted by k stop pulse periods, k rising from -2 to 2, and returns the first
 * result above zero, or the one for k = 2 if none is. Unusable constants and periods are refused
 * with an error whose text names the value at fault.
 */
#include "hardware/components/sync/FTDCMeasurementComputer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/frameworks/support/ErrorDetail.h"

namespace qxftdc {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The engine's converter: 90 ns start offset; one integer unit of a fine time is one clock period.
FTDCMeasurementComputer engineComputer() {
    return FTDCMeasurementComputer(496, 135, 4, 4e7, 1e8);
}

// Word length and integer word length are equal, which leaves no fraction bits, so the raw count
// is also the value: periods(40) is 40.0.
FXP periods(std::uint64_t count) {
    return FXP(count, FXP::Format(false, 32, 32));
}

std::string refusalOf(const std::function<void()>& body) {
    qxerr::Status caught;
    qxtest::expectThrows(body, caught);
    EXPECT_EQ(caught.code, -52005);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "qxapalerr_invalidParameter");
    return qxtest::memberText(caught.detail, "FTDCMeasurementComputer");
}

TEST(FTDCMeasurementComputerTest, EngineConstantsGiveTheClockPeriodAndStartOffset) {
    const FTDCMeasurementComputer computer = engineComputer();
    EXPECT_DOUBLE_EQ(computer.mclkPeriod(), 135.0 / (4e7 * 496.0));
    EXPECT_DOUBLE_EQ(computer.startOffset(), 9e-8);
}

TEST(FTDCMeasurementComputerTest, ConstructionRefusesUnusableClocksInOrder) {
    // Divisor and multiplier are both 0 here, so the text shows that the divisor is checked first;
    // the next cases mend one argument at a time.
    EXPECT_EQ(refusalOf([] { FTDCMeasurementComputer(0, 0, 4, 0.0, 0.0); }), "mclkDivisor is 0");
    EXPECT_EQ(refusalOf([] { FTDCMeasurementComputer(0, 135, 4, 0.0, 0.0); }), "mclkMultiplier is 0");
    EXPECT_EQ(refusalOf([] { FTDCMeasurementComputer(496, 135, 4, -1.0, 0.0); }),
              "mclkTimebaseRate is not greater than 0.0");
    // NaN compares false with everything, so it is caught by a check for "not greater than 0.0"
    // but would slip through one for "less than or equal to 0.0".
    EXPECT_EQ(refusalOf([] { FTDCMeasurementComputer(496, 135, 4, kNaN, 1e8); }),
              "mclkTimebaseRate is not greater than 0.0");
    EXPECT_EQ(refusalOf([] { FTDCMeasurementComputer(496, 135, 4, 4e7, 0.0); }),
              "startClockRate is not greater than 0.0");
}

TEST(FTDCMeasurementComputerTest, ResultLiesInTheFirstWindowAboveZero) {
    const FTDCMeasurementComputer computer = engineComputer();
    const double period = computer.mclkPeriod();
    const struct {
        std::uint64_t first, second, count;
        double expected;
    } cases[] = {
        {0, 0, 0, 9e-8},                          // k = 0
        {5, 5, 0, 9e-8},                          // equal fine times cancel
        {0, 0, 25, 9e-8 + 250e-9 - 200e-9},       // k = -2 already positive
        {0, 0, 5, 9e-8 + 50e-9 - 100e-9},         // k = -1
        {0, 40, 0, 9e-8 - 40 * period + 200e-9},  // a large second fine time needs k = 2
    };
    // The last row traced: 40 periods are about 272.2 ns, so the raw value is -182.2 ns; k = 1
    // gives -82.2 ns and k = 2 gives 17.8 ns.
    for (const auto& c : cases) {
        EXPECT_NEAR(computer.computeMeasurement(periods(c.first), periods(c.second), c.count, 10e-9, 100e-9),
                    c.expected, 1e-18)
            << c.first << " " << c.second << " " << c.count;
    }
}

TEST(FTDCMeasurementComputerTest, WithoutAPositiveCandidateTheLastOneIsReturned) {
    const FTDCMeasurementComputer computer = engineComputer();
    const double period = computer.mclkPeriod();
    // 9e-8 - 1000 periods (about -6.7 us) stays below zero even two pulses up.
    EXPECT_NEAR(computer.computeMeasurement(periods(0), periods(1000), 0, 10e-9, 100e-9),
                9e-8 - 1000 * period + 200e-9, 1e-18);
    // One raw bit with integer word length 2000 weighs 2^1999, beyond the range of a double, so it
    // converts to infinity. Infinity minus infinity is NaN, which is not above zero for any k, so
    // the last candidate comes back as NaN and nothing is raised.
    const FXP notANumber(1, FXP::Format(false, 1, 2000));
    EXPECT_TRUE(std::isinf(notANumber.toDouble()));
    EXPECT_TRUE(std::isnan(computer.computeMeasurement(notANumber, notANumber, 0, 10e-9, 100e-9)));
}

TEST(FTDCMeasurementComputerTest, NonPositivePeriodsAreRefused) {
    const FTDCMeasurementComputer computer = engineComputer();
    EXPECT_EQ(refusalOf([&] { computer.computeMeasurement(periods(0), periods(0), 0, 0.0, 100e-9); }),
              "stop clock period is not greater than 0.0");
    EXPECT_EQ(refusalOf([&] { computer.computeMeasurement(periods(0), periods(0), 0, kNaN, 100e-9); }),
              "stop clock period is not greater than 0.0");
    EXPECT_EQ(refusalOf([&] { computer.computeMeasurement(periods(0), periods(0), 0, 10e-9, -1.0); }),
              "stop pulse period is not greater than 0.0");
}

}  // namespace
}  // namespace qxftdc
