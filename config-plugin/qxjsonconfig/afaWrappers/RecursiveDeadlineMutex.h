#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qxjsonconfig {

// A recursive mutex whose lock gives up at a deadline on the steady clock. It waits on a condition variable
// rather than through std::recursive_timed_mutex, whose steady-clock wait (pthread_mutex_clocklock) the thread
// sanitizer of g++ 12 does not see, so that it would report every unlock after a timed lock.
class RecursiveDeadlineMutex {
public:
    bool try_lock_until(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock slot(slot_);
        const std::thread::id self = std::this_thread::get_id();
        if (!freed_.wait_until(slot, deadline, [&] { return depth_ == 0 || owner_ == self; }))
            return false;
        owner_ = self;
        ++depth_;
        return true;
    }

    void unlock() {
        const std::lock_guard slot(slot_);
        if (--depth_ != 0)
            return;
        owner_ = {};
        freed_.notify_one();
    }

private:
    std::mutex slot_;
    std::condition_variable freed_;
    std::thread::id owner_;
    unsigned depth_ = 0;
};

}  // namespace qxjsonconfig
