/*
 * Hands a wake-up from one thread to another through a flag guarded by a mutex.
 */
#include "config-plugin/qxapal/protons/tAutoResetEvent.h"

namespace qx6634_sae::nQXAPAL000 {

void tAutoResetEvent::set() {
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        signalled_ = true;
    }
    condition_.notify_one();
}

void tAutoResetEvent::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Testing the flag catches a set made before the wait and ignores spurious wake-ups.
    condition_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
}

}  // namespace qx6634_sae::nQXAPAL000
