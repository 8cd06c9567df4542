/*
 * Defers change notifications to a task queue; the single-name overload wraps its name in a list,
 * so both share one filter and one enqueue.
 */
#include "foundation/sysapicpp/AsyncNotificationHandler.h"

namespace sysapicpp {

void AsyncNotificationHandler::notify(std::uint32_t changeType, const std::string& name) {
    notify(changeType, std::vector<std::string>{name});
}

void AsyncNotificationHandler::notify(std::uint32_t changeType, const std::vector<std::string>& names) {
    if (names.empty() || !inner_->hasSink())
        return;
    queue_->enqueue(FunctorTask<NotifyWorkItem>(NotifyWorkItem{inner_, changeType, names}));
}

}  // namespace sysapicpp
