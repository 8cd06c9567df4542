#include "platform/ivi/detail/SessionLock.h"

namespace iviengine {

bool SessionLock::lock() {
    const auto self = std::this_thread::get_id();
    std::unique_lock guard(mutex_);
    if (depth_ > 0 && owner_ == self) {
        ++depth_;
        return true;
    }
    released_.wait(guard, [&] { return depth_ == 0 || disposed_; });
    if (disposed_)
        return false;
    owner_ = self;
    depth_ = 1;
    return true;
}

bool SessionLock::unlock() {
    std::lock_guard guard(mutex_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id())
        return false;
    if (--depth_ == 0) {
        owner_ = {};
        released_.notify_one();
    }
    return true;
}

void SessionLock::markDisposed() {
    std::lock_guard guard(mutex_);
    disposed_ = true;
    released_.notify_all();
}

}  // namespace iviengine
