/*
 * Stores frequency lists in a map ordered by handle and marks the dependency node after each
 * create, remove or clear. Handles come from a counter that stays above every stored key, so a new
 * list cannot collide with an existing one. Lookups leave the node alone.
 */
#include "hardware/components/engine/FrequencyListTable.h"

#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/midt/dependency/Dependency.h"
#include "hardware/components/engine/EngineErrors.h"

namespace qxVelmarQXFgenPlugin {

FrequencyListTable::FrequencyListTable(std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode)
    : dependencyNode_(std::move(dependencyNode)) {}

void FrequencyListTable::markChanged() {
    dependencyNode_->getDependency().markResolveRequired();
}

FrequencyListTable::Element FrequencyListTable::create(const std::vector<double>& frequencies,
                                                       const std::vector<double>& durations,
                                                       std::int32_t waveform) {
    const Element added =
        entries_.emplace(nextHandle_, std::make_shared<FrequencyListEntry>(frequencies, durations, waveform))
            .first;
    // Advanced only after the insertion, so a failed allocation uses up no handle and marks
    // nothing.
    ++nextHandle_;
    markChanged();
    return added;
}

FrequencyListTable::Element FrequencyListTable::find(std::int32_t handle) {
    const Element found = entries_.find(handle);
    if (found == entries_.end()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidFrequencyList, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt32("kUsageTypeInvalidValue", handle);
        });
    }
    return found;
}

void FrequencyListTable::remove(Element element) {
    // The counter is not wound back: with 200000 and 200001 stored, removing 200001 makes the next
    // list 200002.
    entries_.erase(element);
    markChanged();
}

void FrequencyListTable::clear() {
    entries_.clear();
    nextHandle_ = kFirstHandle;
    markChanged();
}

bool FrequencyListTable::getSingleHandle(std::int32_t& handle) const {
    if (entries_.size() != 1)
        return false;
    handle = entries_.begin()->first;
    return true;
}

std::shared_ptr<FrequencyListEntry> FrequencyListTable::selected(std::int32_t handle) const {
    // `handle` is a local copy, replaced only when exactly one list exists. Otherwise it stays -1,
    // which is no key because keys start at 200000, and the lookup yields null.
    if (handle == kOnlyList)
        getSingleHandle(handle);
    const auto found = entries_.find(handle);
    return found == entries_.end() ? nullptr : found->second;
}

}  // namespace qxVelmarQXFgenPlugin
