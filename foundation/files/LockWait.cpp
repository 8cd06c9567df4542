/*
 * Turns a process-wide wait, kept in milliseconds, into a steady-clock deadline; a changed wait
 * affects only deadlines asked for afterwards.
 */
#include "foundation/files/LockWait.h"

#include <atomic>

namespace qxfiles {
namespace {

std::atomic<std::chrono::milliseconds::rep> lockWait{kLockWait.count()};

}  // namespace

LockDeadline lockDeadline() {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWait.load());
}

void testing::setLockWait(std::chrono::milliseconds wait) {
    lockWait.store(wait.count());
}

}  // namespace qxfiles
