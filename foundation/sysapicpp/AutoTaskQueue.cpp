#include "foundation/sysapicpp/AutoTaskQueue.h"

#include <mutex>

namespace sysapicpp {

void AutoTaskQueue::enqueue(const Task& task) {
    const std::lock_guard<CodeMart::CqxCS> guard(section_);
    if (queue_)
        queue_->enqueue(task);
}

void AutoTaskQueue::shutdown() {
    std::unique_ptr<TaskQueue> stopping;
    {
        const std::lock_guard<CodeMart::CqxCS> guard(section_);
        stopping = std::move(queue_);
    }
    // Deleted outside the section: a task still running may queue another (which is dropped), and must
    // not wait for the section while the deletion waits for that task.
    stopping.reset();
}

}  // namespace sysapicpp
