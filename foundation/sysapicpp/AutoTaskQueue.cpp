#include "foundation/sysapicpp/AutoTaskQueue.h"

#include <mutex>

namespace sysapicpp {

void AutoTaskQueue::enqueue(const Task& task) {
    const std::lock_guard<CodeMart::CqxCS> guard(section_);
    if (queue_)
        queue_->enqueue(task);
}

void AutoTaskQueue::shutdown() {
    const std::lock_guard<CodeMart::CqxCS> guard(section_);
    queue_.reset();
}

}  // namespace sysapicpp
