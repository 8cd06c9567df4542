#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/sysapicpp/Item.h"
#include "foundation/sysapicpp/NotificationHandler.h"

namespace sysapicpp {

// A job for the expert's task queue. The queue runs a clone; the one who enqueues keeps the original.
class Task {
public:
    virtual ~Task() = default;
    virtual std::unique_ptr<Task> clone() const = 0;
    virtual void run() = 0;
    // run, with every exception swallowed: a failing job ends only itself.
    void runNoThrow() noexcept;
};

class NullTask final : public Task {
public:
    std::unique_ptr<Task> clone() const override { return std::make_unique<NullTask>(); }
    void run() override {}
};

// A task that calls a copyable functor.
template <class Functor>
class FunctorTask final : public Task {
public:
    explicit FunctorTask(Functor functor) : functor_(std::move(functor)) {}
    std::unique_ptr<Task> clone() const override { return std::make_unique<FunctorTask>(functor_); }
    void run() override { functor_(); }

private:
    Functor functor_;
};

// Hands a notification to a handler (not owned).
struct NotifyWorkItem {
    void operator()() const { handler->notify(changeType, names); }

    NotificationHandler* handler;
    std::uint32_t changeType;
    std::vector<std::string> names;
};

// Refreshes an item's values, then reports the item as changed, whether or not a value changed.
struct AsyncAttributeUpdater {
    void operator()() const {
        const std::shared_ptr<Item>& target = item->get();
        target->requestUpdate(tags);
        handler->notify(3, target->getName());
    }

    NotificationHandler* handler;
    ItemHolder item;
    TagList tags;
};

// Where tasks are queued.
class TaskQueue {
public:
    virtual ~TaskQueue() = default;
    // Queues a clone of the task.
    virtual void enqueue(const Task& task) = 0;
};

}  // namespace sysapicpp
