#pragma once

#include "foundation/qxerr/Status.h"

namespace qxslid {

// Something a thread locks for a while: a cross-process mutex, or an object guarded by one.
class LockableInterface {
public:
    virtual ~LockableInterface() = default;
    // Nothing when the status already holds an error.
    virtual void lock(qxerr::Status& status) = 0;
    virtual void unlock() = 0;
    virtual bool isLocked() = 0;
};

// Holds a lock for a scope; unlocks at the end only when the lock was taken. Never throws and never
// touches the status after construction.
class LockGuard {
public:
    LockGuard(LockableInterface& lockable, qxerr::Status& status) : lockable_(lockable) {
        lockable.lock(status);
        taken_ = !status.isError();
    }
    ~LockGuard() { release(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

    bool taken() const { return taken_; }
    void release() {
        if (taken_)
            lockable_.unlock();
        taken_ = false;
    }

private:
    LockableInterface& lockable_;
    bool taken_ = false;
};

}  // namespace qxslid
