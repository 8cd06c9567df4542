/*
 * Holds the clock's time base in three atomics and converts values along the scale of time units.
 * A reading checks the flag, sets the base if that has not happened yet, and multiplies the POSIX
 * nanoseconds by the resolution. Conversions walk from one unit index to the next and touch no
 * shared state.
 */
#include "foundation/qxtime/MonotonicClock.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

std::atomic<bool> gTimerInitialized{false};
std::atomic<std::uint32_t> gClockUnit{kNanoseconds};
std::atomic<std::uint64_t> gClockResolution{1};

// Factor between unit i and unit i + 1.
std::uint64_t stepFactor(std::uint32_t finerUnit) {
    // Index 3 (milliseconds) gives 1000 and index 4 (seconds) gives 60, so the step from seconds
    // to minutes is the first by 60.
    return finerUnit < kSeconds ? 1000 : 60;
}

}  // namespace

void initializeTimer() {
    gClockUnit.store(kNanoseconds, std::memory_order_relaxed);
    gClockResolution.store(1, std::memory_order_relaxed);
    // Stored last and with release order: a thread whose acquire load sees true also sees the unit
    // and resolution stored above.
    gTimerInitialized.store(true, std::memory_order_release);
}

bool isTimerInitialized() {
    return gTimerInitialized.load(std::memory_order_acquire);
}

TimeUnit clockUnit() {
    return static_cast<TimeUnit>(gClockUnit.load(std::memory_order_relaxed));
}

std::uint64_t clockResolution() {
    return gClockResolution.load(std::memory_order_relaxed);
}

std::uint64_t getMonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t readClock() {
    if (!isTimerInitialized())
        initializeTimer();
    return getMonotonicNanoseconds() * clockResolution();
}

std::uint64_t convertTime(std::uint64_t value, TimeUnit from, TimeUnit to) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint32_t unit = from;
    for (; unit > static_cast<std::uint32_t>(to); --unit) {
        const std::uint64_t factor = stepFactor(unit - 1);
        // Dividing the maximum tests for overflow before the product could wrap. A saturated value
        // stays at the maximum in later steps.
        value = value > kMax / factor ? kMax : value * factor;
    }
    // 59999 ms to minutes goes through 59 s and ends as 0.
    for (; unit < static_cast<std::uint32_t>(to); ++unit)
        value /= stepFactor(unit);
    return value;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
