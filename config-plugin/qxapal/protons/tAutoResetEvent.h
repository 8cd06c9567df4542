#pragma once

#include <condition_variable>
#include <mutex>

namespace qx6634_sae::nQXAPAL000 {

// An event that wakes one waiter per set and clears itself when a waiter takes it. Sets do not count:
// two sets before a wait wake it once. Any thread may set or wait.
class tAutoResetEvent {
public:
    void set();
    // Blocks until set, then clears the flag.
    void wait();

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool signalled_ = false;
};

}  // namespace qx6634_sae::nQXAPAL000
