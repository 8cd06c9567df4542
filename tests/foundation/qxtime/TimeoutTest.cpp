/*
 * Tests unit conversion, the monotonic nanosecond clock and the timeout record built on them. A
 * record keeps its limit in a unit of its own and its accumulated time in clock units; expiry,
 * remaining time and sleeping all follow from comparing the elapsed time with that limit. Several
 * cases wait on the real clock, so their outcome depends on actual time passing between
 * statements.
 */
#include "foundation/qxtime/Timeout.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

namespace apal = qxVelmarQXFgenPlugin::nQXAPAL000;
using apal::convertTime;
using apal::tTimeout;

TEST(MonotonicClockTest, ConvertsOneUnitStepAtATime) {
    struct Case {
        std::uint64_t value;
        apal::TimeUnit from;
        apal::TimeUnit to;
        std::uint64_t expected;
    };
    // Conversion goes through the neighbouring units and truncates at each step towards a coarser
    // one: 59999 ms becomes 59 s and then 0 min. Towards finer units, a result too large for 64
    // bits is held at the maximum.
    const Case cases[] = {
        {5, apal::kMilliseconds, apal::kNanoseconds, 5000000},
        {2, apal::kHours, apal::kSeconds, 7200},
        {1, apal::kMinutes, apal::kPicoseconds, 60000000000000},
        {1999999, apal::kNanoseconds, apal::kMilliseconds, 1},  // truncates
        {59999, apal::kMilliseconds, apal::kMinutes, 0},        // truncates at each step
        {7, apal::kSeconds, apal::kSeconds, 7},
        {~std::uint64_t{0} / 2, apal::kHours, apal::kPicoseconds, ~std::uint64_t{0}},  // saturates
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertTime(c.value, c.from, c.to), c.expected) << c.value;
}

TEST(MonotonicClockTest, ClockIsNanosecondsAndMonotonic) {
    const std::uint64_t first = apal::readClock();
    EXPECT_TRUE(apal::isTimerInitialized());
    EXPECT_EQ(apal::clockUnit(), apal::kNanoseconds);
    EXPECT_EQ(apal::clockResolution(), 1u);
    EXPECT_LE(first, apal::getMonotonicNanoseconds());
}

TEST(TimeoutTest, StartingSetsTheLimitOneClockStepPastTheTimeout) {
    tTimeout record;
    record.startMilliseconds(250);
    EXPECT_TRUE(record.running);
    EXPECT_EQ(record.unit, apal::kNanoseconds);
    // 250 ms are 250000000 ns, and one clock step is added on top.
    EXPECT_EQ(record.limit, 250000001u);
    EXPECT_EQ(record.accumulated, 0u);
    EXPECT_FALSE(record.hasExpired());
    EXPECT_GT(qxVelmarQXFgenPlugin::remainingTimeout(record, apal::kMilliseconds), 0u);
}

TEST(TimeoutTest, ZeroMillisecondsExpiresAfterOneClockStep) {
    tTimeout record;
    record.startMilliseconds(0);
    const std::uint64_t started = apal::getMonotonicNanoseconds();
    // The limit is a single step, and started is read after the record has started, so a different
    // reading proves that at least one step has passed.
    while (apal::getMonotonicNanoseconds() == started) {
    }
    EXPECT_TRUE(record.hasExpired());
    EXPECT_EQ(qxVelmarQXFgenPlugin::remainingTimeout(record, apal::kNanoseconds), 0u);
}

TEST(TimeoutTest, StoppedRecordCountsOnlyItsAccumulatedTime) {
    tTimeout record;
    record.limit = 10;
    record.unit = apal::kMilliseconds;
    // A stopped record does not depend on the clock, so the results are exact: 10 ms less 4 ms
    // leaves 6000 microseconds.
    record.accumulated = 4000000;  // 4 ms in clock units
    EXPECT_EQ(record.elapsed(), 4u);
    EXPECT_FALSE(record.hasExpired());
    EXPECT_EQ(qxVelmarQXFgenPlugin::remainingTimeout(record, apal::kMicroseconds), 6000u);
    qxVelmarQXFgenPlugin::sleepUntilTimeout(record);  // not running: returns at once
}

TEST(TimeoutTest, SleepReturnsOnlyOnceTheRecordHasExpired) {
    tTimeout record;
    record.startMilliseconds(20);
    qxVelmarQXFgenPlugin::sleepUntilTimeout(record);
    EXPECT_TRUE(record.hasExpired());
    qxVelmarQXFgenPlugin::sleepUntilTimeout(record);  // already expired: returns at once
}

std::atomic<int> gSignals{0};
void countSignal(int) {
    ++gSignals;
}

TEST(TimeoutTest, SleepInterruptedBySignalsContinuesToTheEnd) {
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = &countSignal;  // no SA_RESTART: nanosleep returns EINTR
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    const pthread_t sleeper = pthread_self();
    std::atomic<bool> done{false};
    std::thread interrupter([&] {
        // Up to five signals, 5 ms apart, are due early in the 200 ms sleep, so the sleeper has to
        // resume for the rest of its time.
        for (int i = 0; i < 5 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!done)
                pthread_kill(sleeper, SIGUSR1);
        }
    });
    gSignals = 0;
    tTimeout record;
    record.startMilliseconds(200);
    qxVelmarQXFgenPlugin::sleepUntilTimeout(record);
    // The thread must be finished before the previous action is restored, because SIGUSR1 under
    // its default action ends the process.
    done = true;
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_GT(gSignals.load(), 0);
    EXPECT_TRUE(record.hasExpired());
    EXPECT_GE(record.elapsed(), record.limit);
}

}  // namespace
