#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace iviengine {

// The lock of one engine session: recursive for the thread that holds it, blocking for every other
// thread. Disposing of the session wakes the waiters, whose lock then fails. Any thread may call anything.
class SessionLock {
public:
    // Waits until the caller holds the lock; false (nothing held) when the session was disposed meanwhile.
    bool lock();
    // Gives up one level; false when the calling thread does not hold the lock.
    bool unlock();
    void markDisposed();

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::thread::id owner_;
    unsigned depth_ = 0;
    bool disposed_ = false;
};

// Holds a session lock for a scope.
class SessionLockGuard {
public:
    explicit SessionLockGuard(SessionLock& lock) : lock_(lock), held_(lock.lock()) {}
    ~SessionLockGuard() {
        if (held_)
            lock_.unlock();
    }
    SessionLockGuard(const SessionLockGuard&) = delete;
    SessionLockGuard& operator=(const SessionLockGuard&) = delete;
    bool held() const { return held_; }

private:
    SessionLock& lock_;
    bool held_;
};

}  // namespace iviengine
