#include "platform/ivi/detail/SessionLock.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace iviengine {
namespace {

// The sessions whose locks the calling thread holds. A thread holds few at once; one beyond the capacity
// is simply not listed and is found through the session table instead.
class HeldSessions {
public:
    Session* find(ViSession handle) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (entries_[i].first == handle)
                return entries_[i].second;
        }
        return nullptr;
    }
    void add(ViSession handle, Session* session) {
        if (count_ < entries_.size())
            entries_[count_++] = {handle, session};
    }
    void remove(ViSession handle) {
        const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(count_);
        const auto it =
            std::find_if(entries_.begin(), end, [handle](const auto& e) { return e.first == handle; });
        if (it == end)
            return;
        *it = entries_[--count_];
    }

private:
    std::array<std::pair<ViSession, Session*>, 8> entries_{};
    std::size_t count_ = 0;
};

HeldSessions& heldSessions() {
    thread_local HeldSessions held;
    return held;
}

}  // namespace

bool SessionLock::tryAcquire(std::thread::id self) {
    std::thread::id nobody{};
    return owner_.compare_exchange_strong(nobody, self);
}

bool SessionLock::lock() {
    return acquire(std::nullopt) == Outcome::held;
}

SessionLock::Outcome SessionLock::lockBy(std::chrono::steady_clock::time_point deadline) {
    return acquire(deadline);
}

SessionLock::Outcome SessionLock::acquire(const Deadline& deadline) {
    const auto self = std::this_thread::get_id();
    // Only this thread stores its own id, so a relaxed read tells whether it is the owner.
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return Outcome::held;
    }
    if (!tryAcquire(self)) {
        std::unique_lock guard(mutex_);
        ++waiters_;
        const auto ready = [&] { return disposed_ || tryAcquire(self); };
        bool acquired = true;
        if (deadline)
            acquired = released_.wait_until(guard, *deadline, ready);
        else
            released_.wait(guard, ready);
        --waiters_;
        if (!acquired)
            return Outcome::timedOut;
    }
    if (disposed_) {
        if (owner_.load(std::memory_order_relaxed) == self)
            owner_.store(std::thread::id{});
        return Outcome::disposed;
    }
    depth_ = 1;
    heldSessions().add(handle_, &session_);
    return Outcome::held;
}

bool SessionLock::unlock() {
    if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id())
        return false;
    if (--depth_ > 0)
        return true;
    heldSessions().remove(handle_);
    owner_.store(std::thread::id{});
    if (waiters_ > 0) {
        std::lock_guard guard(mutex_);
        released_.notify_all();
    }
    return true;
}

void SessionLock::markDisposed() {
    // The session goes away while this thread may still hold its lock from an outer call.
    heldSessions().remove(handle_);
    std::lock_guard guard(mutex_);
    disposed_ = true;
    released_.notify_all();
}

Session* SessionLock::heldByThisThread(ViSession handle) {
    return heldSessions().find(handle);
}

}  // namespace iviengine
