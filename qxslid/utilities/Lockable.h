#pragma once

#include "foundation/files/LockWait.h"
#include "foundation/qxerr/Status.h"

namespace qxslid {

using LockDeadline = qxfiles::LockDeadline;
// No deadline of the caller's own: a lock that another process can hold still gives up after its own
// wait (qxfiles::kLockWait).
inline constexpr LockDeadline kNoDeadline = LockDeadline::max();

// Something a thread locks for a while: a cross-process mutex, or an object guarded by one.
class LockableInterface {
public:
    virtual ~LockableInterface() = default;
    // Nothing when the status already holds an error.
    void lock(qxerr::Status& status) { lockUntil(kNoDeadline, status); }
    // As lock, but a lock still held elsewhere at the deadline is -52007 and is not taken.
    virtual void lockUntil(LockDeadline deadline, qxerr::Status& status) = 0;
    virtual void unlock() = 0;
    virtual bool isLocked() = 0;
};

// Holds a lock for a scope; unlocks at the end only when the lock was taken. Never throws and touches no
// status but the one it is given. The deadline is also the one to take the lock again by, where an
// operation under the guard lets it go for a while; a lock not taken again is not held.
class LockGuard {
public:
    LockGuard(LockableInterface& lockable, qxerr::Status& status, LockDeadline deadline = kNoDeadline)
        : lockable_(lockable), deadline_(deadline) {
        lockable.lockUntil(deadline, status);
        taken_ = !status.isError();
    }
    ~LockGuard() { release(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

    bool taken() const { return taken_; }
    LockDeadline deadline() const { return deadline_; }
    void release() {
        if (taken_)
            lockable_.unlock();
        taken_ = false;
    }
    // After release: takes the lock again by the guard's deadline, into a status of its own that the
    // caller merges; taken() tells whether it is held.
    void lockAgain(qxerr::Status& status) {
        if (taken_)
            return;
        lockable_.lockUntil(deadline_, status);
        taken_ = !status.isError();
    }

private:
    LockableInterface& lockable_;
    LockDeadline deadline_;
    bool taken_ = false;
};

}  // namespace qxslid
