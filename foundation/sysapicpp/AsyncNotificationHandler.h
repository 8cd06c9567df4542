#pragma once

#include "foundation/sysapicpp/NotificationHandler.h"
#include "foundation/sysapicpp/Task.h"

namespace sysapicpp {

// Turns each notification into a task on the expert's queue, so that it never runs in the thread that
// detected the change. Nothing is queued for an empty list or while the inner handler has no sink.
// Neither the inner handler nor the queue is owned. Any thread may call.
class AsyncNotificationHandler final : public NotificationHandler {
public:
    AsyncNotificationHandler(NotificationHandler& inner, TaskQueue& queue) : inner_(&inner), queue_(&queue) {}

    void notify(std::uint32_t changeType, const std::string& name) override;
    void notify(std::uint32_t changeType, const std::vector<std::string>& names) override;
    bool hasSink() override { return inner_->hasSink(); }

private:
    NotificationHandler* inner_;
    TaskQueue* queue_;
};

}  // namespace sysapicpp
