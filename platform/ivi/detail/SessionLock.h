#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/ivi/IviTypes.h"

namespace iviengine {

struct Session;

// The lock of one engine session: recursive for the thread that holds it, blocking for every other
// thread. Disposing of the session wakes the waiters, whose lock then fails. Any thread may call anything.
//
// A thread that holds the lock nests and finds the session without a mutex: every engine call a driver
// makes under its own lock (and every callback) takes the lock once more, so that path stays cheap.
class SessionLock {
public:
    SessionLock(Session& session, ViSession handle) : session_(session), handle_(handle) {}
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    enum class Outcome { held, disposed, timedOut };

    // Waits until the caller holds the lock; false (nothing held) when the session was disposed meanwhile.
    bool lock();
    // As lock, but gives up at the deadline (timedOut, nothing held) while another thread holds the lock.
    Outcome lockBy(std::chrono::steady_clock::time_point deadline);
    // Gives up one level; false when the calling thread does not hold the lock.
    bool unlock();
    // By the thread that holds the lock.
    void markDisposed();

    // The session of handle when the calling thread holds its lock (and it is not disposed), else null.
    static Session* heldByThisThread(ViSession handle);

private:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    Outcome acquire(const Deadline& deadline);
    // Takes the lock when nobody holds it; the owner's id is the lock word.
    bool tryAcquire(std::thread::id self);

    Session& session_;
    const ViSession handle_;
    std::atomic<std::thread::id> owner_{};
    unsigned depth_ = 0;  // only the owner reads or writes it
    std::atomic<bool> disposed_{false};
    // Threads that wait for the lock sleep on released_; an unlock wakes them only when there are any, so
    // an uncontended lock and unlock touch no mutex.
    std::atomic<unsigned> waiters_{0};
    std::mutex mutex_;
    std::condition_variable released_;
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
