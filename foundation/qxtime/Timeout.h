#pragma once

#include <cstdint>

#include "foundation/qxtime/MonotonicClock.h"

namespace qxVelmarQXFgenPlugin {
namespace nQXAPAL000 {

// A stopwatch with a limit on the monotonic clock, held by value by each timed polling loop and used
// by that loop's thread only.
struct tTimeout {
    std::uint64_t start = 0;        // clock reading (clock units) at the last start
    std::uint64_t accumulated = 0;  // clock units gathered before the last start
    bool running = false;
    std::uint64_t limit = 0;  // in `unit`
    std::uint32_t unit = kNanoseconds;

    // Starts a timeout of `milliseconds`; the limit gets one clock step more, so that a timeout of 0 ms
    // has still expired at its first check after one step.
    void startMilliseconds(std::uint64_t milliseconds);
    // Elapsed time in the record's unit.
    std::uint64_t elapsed() const;
    bool hasExpired() const { return limit <= elapsed(); }
};

}  // namespace nQXAPAL000

// Time left until the record expires, in `unit`; 0 once it has.
std::uint64_t remainingTimeout(const nQXAPAL000::tTimeout& record, nQXAPAL000::TimeUnit unit);

// Sleeps in whole milliseconds until the record has expired, polling the clock over the last
// millisecond; a sleep cut short by a signal continues. Changes of the wall clock do not affect it.
// A record that is not running returns at once.
void sleepUntilTimeout(const nQXAPAL000::tTimeout& record);

}  // namespace qxVelmarQXFgenPlugin
