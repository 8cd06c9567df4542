/*
 * Tracks ownership in three fields under a short internal mutex. An outermost lock is first
 * reserved with depth 0, then held with depth 1 or freed again; an outermost unlock returns to
 * reserved with depth 0 before it frees.
 */
#include "foundation/files/RecursiveDeadlineMutex.h"

namespace qxfiles {

RecursiveDeadlineMutex::Entry RecursiveDeadlineMutex::enter(LockDeadline deadline) {
    std::unique_lock state(state_);
    const std::thread::id self = std::this_thread::get_id();
    const auto heldBySelf = [&] { return depth_ != 0 && owner_ == self; };
    // A nested lock passes at once, even past the deadline. While the mutex is only reserved the
    // depth is 0, so its own thread would wait here too.
    if (!freed_.wait_until(state, deadline, [&] { return !reserved_ || heldBySelf(); }))
        return Entry::timedOut;
    if (heldBySelf()) {
        ++depth_;
        return Entry::nested;
    }
    reserved_ = true;
    owner_ = self;
    return Entry::outermost;
}

void RecursiveDeadlineMutex::holdReserved() {
    const std::lock_guard state(state_);
    depth_ = 1;
}

void RecursiveDeadlineMutex::freeReserved() {
    {
        const std::lock_guard state(state_);
        reserved_ = false;
        owner_ = {};
        depth_ = 0;
    }
    freed_.notify_one();
}

bool RecursiveDeadlineMutex::leave() {
    const std::lock_guard state(state_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id())
        return false;
    return --depth_ == 0;
}

bool RecursiveDeadlineMutex::isLocked() const {
    const std::lock_guard state(state_);
    return depth_ != 0;
}

bool RecursiveDeadlineMutex::heldByCallingThread() const {
    const std::lock_guard state(state_);
    return depth_ != 0 && owner_ == std::this_thread::get_id();
}

}  // namespace qxfiles
