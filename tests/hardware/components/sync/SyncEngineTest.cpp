/*
 * Runs the sync engine against a recording kernel device and against a simulated board. An
 * operation becomes one kernel request on instance 0, and a measurement also turns the reply into
 * seconds. The divisor links the calls: its configuration fixes the stop pulse period, divisor /
 * kRate, which a later measurement uses to choose its window, so configuration has to come first.
 * Kernel errors and unusable divisors are raised to the caller.
 */
#include "hardware/components/sync/SyncInterface.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/hardware/driverProxy/DriverProxyFixture.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

// Gives a clock period of 10 ns; a divisor of 4 + 6 then makes a stop pulse of 10 / 1e8 = 100 ns.
constexpr double kRate = 1e8;
constexpr std::int32_t kInvalidParameter = -52005;
// The code raised when the kernel device answers EBADF.
constexpr std::int32_t kMappedEbadf = -52006;

struct Caught {
    std::int32_t code = 0;
    std::string constant;
    std::string detail;
};

Caught failureOf(const std::function<void()>& body) {
    qxerr::Status caught;
    qxtest::expectThrows(body, caught);
    return {caught.code, qxtest::errorConstantOf(caught), caught.detailText()};
}

// A sync engine on a board's real proxy, whose kernel device records the requests.
class SyncEngineTest : public DriverProxyFixture {
protected:
    // The method number is the low byte of the command. A request must already have been recorded,
    // as back() on an empty list is undefined.
    std::uint8_t lastMethod() const { return kernel.requests.back().command & 0xFF; }
    template <class T>
    T lastInput(std::size_t offset) const {
        return valueAt<T>(kernel.requests.back().input, offset);
    }

    // The proxy is a member of the base fixture, so the shared pointer gets a deleter that does
    // nothing. The engine belongs to the derived class and is therefore destroyed before the proxy
    // it uses.
    std::unique_ptr<SyncInterface> engine =
        makeSyncEngine(std::shared_ptr<VelmarDriverProxyInterface>(&proxy, [](auto*) {}), kRate);
};

TEST_F(SyncEngineTest, EachOperationIsOneMethodOnInstanceZero) {
    const struct {
        std::function<void(SyncInterface&)> call;
        std::uint8_t method;
        std::uint32_t arguments[2];
    } cases[] = {
        {[](SyncInterface& e) { e.configureLockstepDivisor(4, 6); },
         kernelMethods::configureLockstepDivisor,
         {4, 6}},
        {[](SyncInterface& e) { e.lockstepStep1(); }, kernelMethods::runFirstLockstepStep, {}},
        {[](SyncInterface& e) { e.lockstepStep2(); }, kernelMethods::runSecondLockstepStep, {}},
        {[](SyncInterface& e) { e.lockstepStep3(); }, kernelMethods::runThirdLockstepStep, {}},
        {[](SyncInterface& e) { e.measureLockstepTime(1000); },
         kernelMethods::readLockstepClockCounts,
         {1000, 0}},
        {[](SyncInterface& e) { e.adjustLockstepDelay(7, 1000); },
         kernelMethods::adjustLockstepDelay,
         {7, 1000}},
    };
    // The engine is kept across the rows, so their order matters: the first row sets the divisor
    // without which the measurement would raise.
    for (const auto& c : cases) {
        c.call(*engine);
        SCOPED_TRACE(c.method);
        EXPECT_EQ(lastMethod(), c.method);
        EXPECT_EQ(lastInput<std::uint32_t>(0), 0u);
        // A zero means that there is no argument to compare. The step methods send just the
        // instance and the status, so reading arguments there would pick up the status or run past
        // the block.
        if (c.arguments[0] != 0) {
            EXPECT_EQ(lastInput<std::uint32_t>(4), c.arguments[0]);
        }
        if (c.arguments[1] != 0) {
            EXPECT_EQ(lastInput<std::uint32_t>(8), c.arguments[1]);
        }
    }
    EXPECT_EQ(kernel.requests.size(), 6u);
}

TEST_F(SyncEngineTest, MeasurementBeforeADivisorIsRefusedWithoutAKernelCall) {
    const Caught failed = failureOf([&] { engine->measureLockstepTime(1000); });
    EXPECT_EQ(failed.code, kInvalidParameter);
    EXPECT_EQ(failed.constant, "nQXAPALS100_tStatus_kInvalidParameter");
    EXPECT_EQ(qxtest::memberText(failed.detail.c_str(), "SyncEngine"),
              "lockstepDivisor is not greater than 0");
    EXPECT_TRUE(kernel.requests.empty());
}

// The divisor is the sum of the parts in 32 bits: parts whose sum would wrap are refused before the board is
// told, naming both, and the divisor stays as it was, whoever configures it.
TEST_F(SyncEngineTest, PartsWhoseSumPasses32BitsAreRefusedBeforeTheBoardIsTold) {
    // These three sums equal 2^32, which 32 bits would hold as 0, the same value as a divisor not
    // yet set.
    for (const auto& [first, second] : {std::pair<std::uint32_t, std::uint32_t>{0xFFFFFFFF, 1},
                                        {1, 0xFFFFFFFF},
                                        {0x80000000, 0x80000000}}) {
        const Caught failed = failureOf([&] { engine->configureLockstepDivisor(first, second); });
        EXPECT_EQ(failed.code, static_cast<std::int32_t>(0xBFFA0010));
        EXPECT_NE(failed.detail.find("\"firstDivisorPart\""), std::string::npos) << failed.detail;
        EXPECT_NE(failed.detail.find(std::to_string(first)), std::string::npos) << failed.detail;
        EXPECT_NE(failed.detail.find("\"secondDivisorPart\""), std::string::npos) << failed.detail;
        EXPECT_NE(failed.detail.find(std::to_string(second)), std::string::npos) << failed.detail;
        EXPECT_TRUE(kernel.requests.empty());
        EXPECT_EQ(engine->lockstepDivisor(), 0u);
    }
    // The largest sum that still fits is accepted.
    engine->configureLockstepDivisor(0xFFFFFFFF, 0);
    EXPECT_EQ(engine->lockstepDivisor(), 0xFFFFFFFFu);
}

// Fine times of 3 and 1 measurement-clock periods, in two formats, and 3 stop-clock periods: the raw
// value 30 ns + 2 periods + 90 ns lands in the window above zero one 100 ns stop pulse lower.
TEST_F(SyncEngineTest, MeasurementDecodesTheFineTimesAndPlacesTheResultAboveZero) {
    engine->configureLockstepDivisor(4, 6);
    kernel.answer = [](const RecordedRequest&, std::span<std::byte> output) {
        putValue(output, 0, FxpWire{.bits = 3, .isSigned = 0, .wordLength = 8, .integerWordLength = 8});
        // 16 bits with 15 of them integer leave one fraction bit, so the raw 2 is worth 1 period.
        putValue(output, 16, FxpWire{.bits = 2, .isSigned = 0, .wordLength = 16, .integerWordLength = 15});
        putValue(output, 32, std::uint64_t{3});
        return 0;
    };
    // The raw value is 30 + 13.6 + 90 = 133.6 ns. Two pulses lower is -66.4 ns and one pulse lower
    // is 33.6 ns, the first above zero, which is 2 periods + 20 ns.
    const double mclkPeriod = 135.0 / (4e7 * 496.0);
    EXPECT_NEAR(engine->measureLockstepTime(1000), 2 * mclkPeriod + 20e-9, 1e-18);
}

TEST_F(SyncEngineTest, AFailingDivisorCallRaisesAndKeepsThePreviousDivisor) {
    engine->configureLockstepDivisor(4, 6);
    kernel.answer = [](const RecordedRequest&, std::span<std::byte>) { return EBADF; };
    EXPECT_EQ(failureOf([&] { engine->configureLockstepDivisor(40, 60); }).code, kMappedEbadf);
    EXPECT_EQ(failureOf([&] { engine->lockstepStep3(); }).code, kMappedEbadf);

    // The stop pulse is still 100 ns: zero readings give 90 ns.
    kernel.answer = nullptr;
    EXPECT_DOUBLE_EQ(engine->measureLockstepTime(1000), 9e-8);
}

TEST(SyncEngineOnASimulatedBoard, ZeroReadingsGiveTheStartOffset) {
    const auto engine = makeSyncEngine(SimulatedVelmarDriverProxy::create(30938), kRate);
    engine->configureLockstepDivisor(4, 6);
    EXPECT_DOUBLE_EQ(engine->measureLockstepTime(1000), 9e-8);
    // These calls carry no expectation of their own; an exception escaping from one of them would
    // fail the test.
    engine->lockstepStep1();
    engine->lockstepStep2();
    engine->lockstepStep3();
    engine->adjustLockstepDelay(5, 1000);

    // With a 20 ns stop pulse the search starts low enough: 90 ns - 2 * 20 ns is already above zero.
    engine->configureLockstepDivisor(1, 1);
    EXPECT_DOUBLE_EQ(engine->measureLockstepTime(1000), 5e-8);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
