#pragma once

#include <memory>

#include "foundation/qxapal/CqxCS.h"
#include "foundation/sysapicpp/Task.h"

namespace sysapicpp {

// Owns the expert's threaded queue until shutdown takes it away; tasks enqueued afterwards are dropped.
//
// Threads: any thread; a critical section guards the queue pointer during enqueue and its removal. Tasks
// may enqueue while the queue shuts down.
class AutoTaskQueue final : public TaskQueue {
public:
    explicit AutoTaskQueue(std::unique_ptr<TaskQueue> queue) : queue_(std::move(queue)) {}
    AutoTaskQueue(const AutoTaskQueue&) = delete;
    AutoTaskQueue& operator=(const AutoTaskQueue&) = delete;

    void enqueue(const Task& task) override;
    // Deletes the threaded queue, which runs the tasks still queued and stops its workers.
    void shutdown();

private:
    CodeMart::CqxCS section_;
    std::unique_ptr<TaskQueue> queue_;
};

}  // namespace sysapicpp
