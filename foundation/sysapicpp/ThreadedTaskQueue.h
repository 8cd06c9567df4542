#pragma once

#include <memory>
#include <string>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/tStatus.h"
#include "foundation/qxapal/tWorkQueue.h"
#include "foundation/sysapicpp/Task.h"

namespace sysapicpp {

// The work-queue entry of one task, which it owns.
class TaskWorkItem final : public qx6634_sae::nQXAPAL000::tWorkItemWrapper {
public:
    explicit TaskWorkItem(std::unique_ptr<Task> task) : task_(std::move(task)) {}
    void execute() noexcept override {
        (task_ ? *task_ : static_cast<Task&>(idle_)).runNoThrow();
        delete this;
    }

private:
    std::unique_ptr<Task> task_;
    NullTask idle_;
};

// Runs tasks on `Workers` threads named "<component>::Worker". Deleting the queue runs every task queued
// before, then joins the workers.
//
// Threads: any thread may enqueue; the owner constructs and deletes.
template <unsigned Workers>
class ThreadedTaskQueue final : public TaskQueue {
public:
    // A worker that cannot be started raises its platform status; none is left running then.
    ThreadedTaskQueue() : workers_(mutex_, workerName().c_str(), startStatus_) {
        nQXAPALS100::tStatus::throwIfError(startStatus_);
    }
    ThreadedTaskQueue(const ThreadedTaskQueue&) = delete;
    ThreadedTaskQueue& operator=(const ThreadedTaskQueue&) = delete;

    void enqueue(const Task& task) override {
        auto job = std::make_unique<TaskWorkItem>(task.clone());
        workers_.enqueue(job.get());
        job.release();
    }

    static std::string workerName() { return std::string(qx::identity::kComponentName) + "::Worker"; }

private:
    nQXAPALS100::tStatus startStatus_;
    qx6634_sae::nQXAPAL000::tFastMutex mutex_;
    qx6634_sae::nQXAPAL000::tWorkQueue<qx6634_sae::nQXAPAL000::tFastMutex, Workers> workers_;
};

}  // namespace sysapicpp
