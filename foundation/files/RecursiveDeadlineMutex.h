#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/files/LockWait.h"

namespace qxfiles {

// A recursive mutex whose lock gives up at a deadline on the steady clock: the threads' half of a lock
// that other processes share, whose other half (a file lock) a thread's outermost lock takes and its
// outermost unlock releases. It waits on a condition variable rather than through
// std::recursive_timed_mutex, whose steady-clock wait (pthread_mutex_clocklock) the thread sanitizer of
// g++ 12 does not see, so that it would report every unlock after a timed lock.
//
// Threads: any thread locks; only the holder unlocks (an unlock by another thread does nothing);
// isLocked and heldByCallingThread from any thread. No other thread can lock while the outer half is
// taken or released.
class RecursiveDeadlineMutex {
public:
    // Holds the mutex, or answers false past the deadline holding nothing. The calling thread's outermost
    // lock then runs takeOuter(), which answers whether it took the outer half: when it answers false or
    // throws, nothing is held and the lock answers false or lets the exception through.
    template <typename TakeOuter>
    bool lockUntil(LockDeadline deadline, TakeOuter&& takeOuter);
    bool lockUntil(LockDeadline deadline) {
        return lockUntil(deadline, [] { return true; });
    }
    // The calling thread's outermost unlock runs releaseOuter() first, which must not throw.
    template <typename ReleaseOuter>
    void unlock(ReleaseOuter&& releaseOuter);
    void unlock() {
        unlock([] {});
    }

    bool isLocked() const;
    bool heldByCallingThread() const;

private:
    enum class Entry { nested, outermost, timedOut };

    // Counts a nested lock, or reserves the mutex for the calling thread's outermost one.
    Entry enter(LockDeadline deadline);
    void holdReserved();
    void freeReserved();
    // Whether this was the calling thread's outermost unlock: the mutex then stays reserved until freed.
    bool leave();

    mutable std::mutex state_;
    std::condition_variable freed_;
    bool reserved_ = false;
    std::thread::id owner_;
    unsigned depth_ = 0;
};

template <typename TakeOuter>
bool RecursiveDeadlineMutex::lockUntil(LockDeadline deadline, TakeOuter&& takeOuter) {
    const Entry entry = enter(deadline);
    if (entry != Entry::outermost)
        return entry == Entry::nested;
    bool taken = false;
    try {
        taken = takeOuter();
    } catch (...) {
        freeReserved();
        throw;
    }
    if (taken)
        holdReserved();
    else
        freeReserved();
    return taken;
}

template <typename ReleaseOuter>
void RecursiveDeadlineMutex::unlock(ReleaseOuter&& releaseOuter) {
    if (!leave())
        return;
    releaseOuter();
    freeReserved();
}

}  // namespace qxfiles
