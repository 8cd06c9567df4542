#pragma once

#include <cstdint>

// The platform clock: the POSIX monotonic clock in nanoseconds, and the scale of time units on which
// timeouts are measured. Any thread may read it; the time base is set once, at first use.
namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Indices on one scale: neighbours differ by 1000 up to seconds, by 60 above.
enum TimeUnit : std::uint32_t {
    kPicoseconds = 0,
    kNanoseconds = 1,
    kMicroseconds = 2,
    kMilliseconds = 3,
    kSeconds = 4,
    kMinutes = 5,
    kHours = 6,
};

// Sets the time base (unit nanoseconds, resolution one unit). Every user calls it when
// isTimerInitialized() is false; concurrent first calls write the same constants.
void initializeTimer();
bool isTimerInitialized();
TimeUnit clockUnit();
// Clock units per clock step.
std::uint64_t clockResolution();

// clock_gettime(CLOCK_MONOTONIC) as seconds * 1e9 + nanoseconds.
std::uint64_t getMonotonicNanoseconds();
// The clock in clock units (initialises the time base when needed).
std::uint64_t readClock();

// Converts one unit step at a time, so each coarser step truncates; a result too large for 64 bits
// saturates.
std::uint64_t convertTime(std::uint64_t value, TimeUnit from, TimeUnit to);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
