// The synchronisation-measurement calibration exports on sessions of the simulated kernel device, whose
// time-to-digital converter answers the readings a test queues.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/driverProxy/VelmarRequestLayouts.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/support/StatusCodes.h"

// Named, not anonymous: the suite compiles as unity files.
namespace qxVelmarQXFgenPlugin::caltest::syncExports {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A fetch on a session whose divisor is unset or zero ends with this code.
constexpr std::int32_t kPlatformInvalidParameter = -52005;
constexpr char kNoDivisor[] = "A value given to a system service is not valid.";
// The simulated board's reference clock runs at 100 MHz; one reading unit of the converter is
// 135 / (40 MHz * 496) seconds, and the converter starts 90 ns after the start event.
constexpr double kReferencePeriod = 1e-8;
// About 6.80 ns, so a difference of 60 units is about 408 ns.
constexpr double kReadingUnit = 135.0 / (4e7 * 496.0);
constexpr double kStartOffset = 9e-8;

// A fine time of whole reading units.
FXP readingUnits(std::uint64_t units) {
    return FXP(units, FXP::Format(false, 16, 16));
}

class CalSyncExportsTest : public CalFixture {
protected:
    // Fetches answer the queued readings in the order they were queued. In the terms of the
    // formula below, first is t1, second is t2 and stopClockCount is n; the fine times are in
    // units of kReadingUnit, the count in reference periods.
    void queueReading(std::uint64_t first, std::uint64_t second, std::uint64_t stopClockCount) {
        device->modify([&](SimulatedBoardState& b) {
            b.syncMeasurements.push_back({readingUnits(first), readingUnits(second), stopClockCount});
        });
    }
    // Fetches with the driver argument a driver session uses; a failed fetch leaves seconds at -1.
    std::int32_t fetch(std::uint64_t handle, double& seconds, Record* record = nullptr) {
        // A successful measurement is above zero, so a value still at -1 shows that the export
        // wrote nothing.
        seconds = -1.0;
        return qxVelmarCal_FetchSyncMeasurement(handle, 1000, &seconds, record ? record->get() : nullptr);
    }
};

// Having no divisor comes about in two ways, and both must be caught at the fetch: the session was
// never configured, or it was configured with parts that add up to zero.
TEST_F(CalSyncExportsTest, AFetchNeedsANonzeroDivisor) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    double seconds = 0;
    Record before;
    EXPECT_EQ(fetch(handle, seconds, &before), kPlatformInvalidParameter);
    EXPECT_THAT(before.detail(), HasSubstr(kNoDivisor));
    EXPECT_THAT(before.detail(), HasSubstr("No Lockstep divisor is configured"));
    EXPECT_THAT(before.detail(), Not(HasSubstr("driverArgument"))) << "the argument given is not at fault";
    EXPECT_EQ(seconds, -1.0);

    // Parts 0 and 0 are accepted here; the refusal comes only when a fetch needs the stop pulse
    // period.
    EXPECT_EQ(qxVelmarCal_ConfigureLockstep(handle, 0, 0, nullptr), 0);
    Record record;
    EXPECT_EQ(fetch(handle, seconds, &record), kPlatformInvalidParameter);
    EXPECT_THAT(record.detail(), HasSubstr(kNoDivisor));
    // The call list was not cleared in between, so this covers both fetches: the divisor is
    // checked before the converter is read.
    EXPECT_THAT(device->callMethods(), Not(Contains(kernelMethods::readLockstepClockCounts)));
}

// value(k) = n P1 + s (t1 - t2) + c + k P2, the first of k = -2 .. 2 above zero.
TEST_F(CalSyncExportsTest, TheMeasurementIsMovedByWholeStopPulsePeriodsIntoTheFirstPositiveWindow) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    EXPECT_EQ(qxVelmarCal_ConfigureLockstep(handle, 4, 6, nullptr), 0);
    // The divisor is the sum 4 + 6, so P2 is 10 reference periods of 10 ns, or 100 ns.
    const double stopPulsePeriod = 10 * kReferencePeriod;
    // Equal fine times cancel and the count is 0, which leaves the 90 ns offset alone. The
    // candidates are -110 ns, -10 ns and 90 ns, so k = 0 is taken.
    queueReading(7, 7, 0);
    // 30 ns of count, about 408 ns of fine time and the 90 ns offset make about 528 ns. With k =
    // -2 that is about 328 ns and already positive, so it is taken although it is longer than one
    // 100 ns period: the shift goes no lower than two periods.
    queueReading(100, 40, 3);
    // Drops the calls of opening and configuring, so that the count below is of the two fetches
    // only.
    device->clearCalls();

    double seconds = 0;
    EXPECT_EQ(fetch(handle, seconds), 0);
    EXPECT_NEAR(seconds, kStartOffset, 1e-15) << "value(-2) and value(-1) are not positive";
    EXPECT_EQ(fetch(handle, seconds), 0);
    EXPECT_NEAR(seconds, 3 * kReferencePeriod + 60 * kReadingUnit + kStartOffset - 2 * stopPulsePeriod,
                1e-15);

    const std::vector<SimulatedBoardCall> calls = device->calls();
    // One driver call for each fetch; trying the values of k reads nothing more from the
    // converter.
    ASSERT_EQ(calls.size(), 2u);
    const auto request = calls[0].inputAs<kernelBlocks::TwoValuesIn>();
    EXPECT_EQ(request.value, 0u) << "the engine's instance";
    EXPECT_EQ(request.value2, 1000u) << "the driver argument as given";
}

TEST_F(CalSyncExportsTest, EachStepIsOneDriverCallOnInstanceZero) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    device->clearCalls();
    EXPECT_EQ(qxVelmarCal_ConfigureLockstep(handle, 3, 5, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_EnableTdc(handle, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_SendSyncPulse(handle, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_DisableTdc(handle, nullptr), 0);
    // The numbers in the driver's method names do not follow the order of use: enabling runs the
    // first step, the pulse the third and disabling the second. Swapping the last two here would
    // hide a mix-up in the exports.
    EXPECT_THAT(device->callMethods(),
                ElementsAre(kernelMethods::configureLockstepDivisor, kernelMethods::runFirstLockstepStep,
                            kernelMethods::runThirdLockstepStep, kernelMethods::runSecondLockstepStep));
    // The driver gets the instance and then the two parts separately, not their sum.
    const auto configure = device->calls()[0].inputAs<kernelBlocks::ThreeValuesIn>();
    EXPECT_EQ(std::vector<std::uint32_t>({configure.value, configure.value2, configure.value3}),
              std::vector<std::uint32_t>({0, 3, 5}));
}

// The divisor is the sum of the parts in 32 bits: parts past it are refused, naming both, and the divisor
// configured before stays.
TEST_F(CalSyncExportsTest, DivisorPartsWhoseSumPasses32BitsAreRefusedNamingBoth) {
    // The taken cases all reach exactly 0xFFFFFFFF. Of the refused ones, 0xFFFFFFFF + 1 and
    // 0x80000000 + 0x80000000 would wrap to 0, while 0xFFFFFFFF + 0xFFFFFFFF would wrap to
    // 0xFFFFFFFE, which a check for a zero sum alone would let through.
    const struct {
        std::uint32_t first;
        std::uint32_t second;
        bool taken;
    } cases[] = {
        {0xFFFFFFFF, 0, true},           {0, 0xFFFFFFFF, true},  {0x80000000, 0x7FFFFFFF, true},
        {0xFFFFFFFF, 1, false},          {1, 0xFFFFFFFF, false}, {0x80000000, 0x80000000, false},
        {0xFFFFFFFF, 0xFFFFFFFF, false},
    };
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second));
        // A case that is taken replaces the divisor, so each round sets 4 + 6 again before trying
        // its own parts.
        EXPECT_EQ(qxVelmarCal_ConfigureLockstep(handle, 4, 6, nullptr), 0);
        // The configuration just made is itself a driver call and would break the check that a
        // refused one makes none.
        device->clearCalls();
        Record record;
        const std::int32_t code = qxVelmarCal_ConfigureLockstep(handle, c.first, c.second, record.get());
        if (c.taken) {
            EXPECT_EQ(code, 0);
            continue;
        }
        EXPECT_EQ(code, qxtest::kIviInvalidValue);
        EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: firstDivisorPart"));
        EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: secondDivisorPart"));
        EXPECT_THAT(record.detail(), HasSubstr(std::to_string(c.first)));
        EXPECT_THAT(record.detail(), HasSubstr(std::to_string(c.second)));
        // The sum is checked before the driver is called, so the board keeps its old divisor as
        // well as the session.
        EXPECT_THAT(device->callMethods(), Not(Contains(kernelMethods::configureLockstepDivisor)));
        queueReading(7, 7, 0);
        double seconds = 0;
        EXPECT_EQ(fetch(handle, seconds), 0) << "the divisor 4 + 6 stays";
        EXPECT_NEAR(seconds, kStartOffset, 1e-15);
    }
}

// A refused configuration keeps the divisor before it; a failed fetch writes nothing.
TEST_F(CalSyncExportsTest, DriverFailuresAreReturnedAndChangeNothing) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    EXPECT_EQ(qxVelmarCal_ConfigureLockstep(handle, 4, 6, nullptr), 0);
    device->failWithKernelStatus(kernelMethods::configureLockstepDivisor, -52008);
    // Zero parts are chosen because they would show up if they were stored in spite of the
    // failure: the next fetch would then be refused for want of a divisor instead of returning 0.
    EXPECT_EQ(qxVelmarCal_ConfigureLockstep(handle, 0, 0, nullptr), -52008);
    queueReading(7, 7, 0);
    double seconds = 0;
    EXPECT_EQ(fetch(handle, seconds), 0);
    EXPECT_NEAR(seconds, kStartOffset, 1e-15);

    device->failWithKernelStatus(kernelMethods::readLockstepClockCounts, -52008);
    EXPECT_EQ(fetch(handle, seconds), -52008);
    // fetch() set -1 just before the call, so the 90 ns of the earlier success cannot be mistaken
    // for an untouched output.
    EXPECT_EQ(seconds, -1.0);
}

TEST_F(CalSyncExportsTest, ANullOutputIsRefusedBeforeTheHandleIsLookedAt) {
    Record record;
    EXPECT_EQ(qxVelmarCal_FetchSyncMeasurement(987654, 1000, nullptr, record.get()), qxtest::kIviNullPointer);
    EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: syncMeasurementInSeconds"));
    // The same number used with an export that has no output to check gives the session error,
    // which proves that the handle above was invalid too and the null pointer was reported first.
    EXPECT_EQ(qxVelmarCal_EnableTdc(987654, nullptr), qxtest::kIviInvalidSessionHandle);
}

}  // namespace qxVelmarQXFgenPlugin::caltest::syncExports
