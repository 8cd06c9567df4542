/*
 * Undoes changes in nested spans: opening notes how many steps are already held, and closing runs,
 * leaves to the outer span, or drops those added since.
 */
#include "hardware/components/engine/UndoRecord.h"

namespace qxVelmarQXFgenPlugin {

UndoRecord::Opened::Opened(UndoRecord& record) : record_(&record) {
    record.openedAt_.push_back(record.steps_.size());
}

UndoRecord::Opened::~Opened() {
    record_->close(kept_);
}

void UndoRecord::close(bool keep) noexcept {
    const std::size_t openedAt = openedAt_.back();
    openedAt_.pop_back();
    if (!keep) {
        // With three steps held and `openedAt` 1, the third runs, then the second, and the first
        // stays.
        for (; steps_.size() > openedAt; steps_.pop_back())
            steps_.back()();
    } else if (openedAt_.empty()) {
        steps_.clear();
    }
}

}  // namespace qxVelmarQXFgenPlugin
