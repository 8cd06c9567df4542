/*
 * Measures a time limit against the monotonic clock and sleeps until it is reached. Starting a
 * record fixes its unit, limit and start reading; elapsed() compares a new reading with that
 * start, and the remaining time and the sleep loop are derived from it.
 */
#include "foundation/qxtime/Timeout.h"

#include <cerrno>
#include <ctime>

namespace qxVelmarQXFgenPlugin {
namespace nQXAPAL000 {

void tTimeout::startMilliseconds(std::uint64_t milliseconds) {
    if (!isTimerInitialized())
        initializeTimer();
    unit = clockUnit();
    limit = convertTime(milliseconds, kMilliseconds, clockUnit());
    // Adds the extra step only if the sum does not wrap, since a saturated limit would become tiny
    // and expire at once. 5 ms becomes 5000001 ns.
    if (limit + clockResolution() > limit)
        limit += clockResolution();
    accumulated = 0;
    start = readClock();
    running = true;
}

std::uint64_t tTimeout::elapsed() const {
    const std::uint64_t clockUnits = running ? accumulated + (readClock() - start) : accumulated;
    return convertTime(clockUnits, clockUnit(), static_cast<TimeUnit>(unit));
}

}  // namespace nQXAPAL000

using nQXAPAL000::convertTime;
using nQXAPAL000::TimeUnit;

std::uint64_t remainingTimeout(const nQXAPAL000::tTimeout& record, TimeUnit unit) {
    const auto recordUnit = static_cast<TimeUnit>(record.unit);
    const std::uint64_t limit = convertTime(record.limit, recordUnit, unit);
    const std::uint64_t elapsed = convertTime(record.elapsed(), recordUnit, unit);
    // Tested before subtracting, because the unsigned difference would wrap to a huge wait once
    // the limit has passed.
    return limit > elapsed ? limit - elapsed : 0;
}

void sleepUntilTimeout(const nQXAPAL000::tTimeout& record) {
    if (!record.running)
        return;
    while (!record.hasExpired()) {
        // Under one millisecond this truncates to 0, so nanosleep gets an empty request and the
        // loop polls hasExpired().
        const std::uint64_t milliseconds = convertTime(remainingTimeout(record, nQXAPAL000::kNanoseconds),
                                                       nQXAPAL000::kNanoseconds, nQXAPAL000::kMilliseconds);
        timespec request{static_cast<time_t>(milliseconds / 1000),
                         static_cast<long>(milliseconds % 1000) * 1000000L};
        timespec remaining{};
        // After a signal, nanosleep has stored the unslept time in remaining, so the wait resumes
        // instead of starting over.
        while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
            request = remaining;
    }
}

}  // namespace qxVelmarQXFgenPlugin
