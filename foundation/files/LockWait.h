#pragma once

#include <chrono>

namespace qxfiles {

using LockDeadline = std::chrono::steady_clock::time_point;

// How long a lock that other processes share (a file lock, a cross-process mutex, the session table)
// waits for another holder at most: a holder past it is stopped or stuck. Measured on the monotonic clock.
inline constexpr std::chrono::milliseconds kLockWait = std::chrono::seconds(10);

// The deadline of such a lock asked for now: kLockWait, or what a test set, from now. Any thread.
LockDeadline lockDeadline();

namespace testing {
// The wait of every lock of the process (kLockWait unless a test sets it); a test sets it back when done.
void setLockWait(std::chrono::milliseconds wait);
}  // namespace testing

}  // namespace qxfiles
