/*
 * Wraps the generation library's table so that a change to the set of entries also marks the
 * shared dependency node. The library call runs first and the mark follows, so a call that raises
 * leaves the node unmarked. Moves of the next handle alone do not mark it.
 */
#include "hardware/components/engine/WaveformTable.h"

#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/midt/dependency/Dependency.h"

namespace qxVelmarQXFgenPlugin {

WaveformTable::WaveformTable(std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode,
                             std::shared_ptr<UndoRecord> undo)
    : dependencyNode_(std::move(dependencyNode)), undo_(std::move(undo)) {}

void WaveformTable::markChanged() {
    dependencyNode_->getDependency().markResolveRequired();
}

WaveformTable::EntryPosition WaveformTable::recording(EntryPosition added) {
    // From here on a change of the entry's sparse-marker name can be undone; adding the entry
    // records no step itself.
    added->second->recordChangesIn(undo_);
    return added;
}

qxwgen::WaveformMetaData& WaveformTable::addWaveform(const std::string& name, std::uint32_t length) {
    // Goes through addWaveformEntry so that the entry gets its undo record and the node its mark
    // on this path too.
    return addWaveformEntry(name, length)->second->getMetaData();
}

void WaveformTable::removeWaveform(const std::string& name) {
    table_.removeWaveform(name);
    markChanged();
}

void WaveformTable::swapEntries(WaveformTableImpl& other) noexcept {
    table_.swap(other);
    markChanged();
}

WaveformTableImpl::TakenEntry WaveformTable::takeEntry(EntryPosition position) {
    WaveformTableImpl::TakenEntry taken = table_.takeEntry(position);
    markChanged();
    return taken;
}

void WaveformTable::putBack(WaveformTableImpl::TakenEntry&& taken) {
    table_.putBack(std::move(taken));
    markChanged();
}

void WaveformTable::removeAllWaveforms() {
    table_.removeAllWaveforms();
    markChanged();
}

WaveformTable::EntryPosition WaveformTable::addWaveformEntry(const std::string& name, std::uint32_t length) {
    const EntryPosition added = recording(table_.addEntry(name, length));
    markChanged();
    return added;
}

void WaveformTable::removeWaveformEntry(EntryPosition position) {
    table_.removeEntry(position);
    markChanged();
}

bool WaveformTable::getSingleUnnamedWaveformHandle(std::uint32_t& handle) const {
    // A second unnamed entry makes the answer ambiguous and ends the search. `handle` is written
    // only when the answer is true.
    const WaveformEntry* unnamed = nullptr;
    for (const auto& [name, entry] : table_) {
        if (entry->wasNamedByUser())
            continue;
        if (unnamed)
            return false;
        unnamed = entry.get();
    }
    if (!unnamed)
        return false;
    handle = unnamed->getHandle();
    return true;
}

bool WaveformTable::containsHandle(std::uint32_t handle) const {
    return table_.containsHandle(handle);
}

std::string allocateUnderHandle(WaveformTableInterface& table, std::uint32_t handle,
                                const std::function<void(std::uint32_t)>& skipHandlesTo,
                                const std::function<void(const std::string&)>& allocate) {
    // The skip has to come first: `allocate` receives only the name and relies on the table
    // handing out the handle just skipped to. When the skip raises, `allocate` has not run.
    skipHandlesTo(handle);
    const std::string name = table.generateUniqueName();
    allocate(name);
    return name;
}

std::shared_ptr<WaveformTableInterface> makeWaveformTable(
    std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode) {
    return std::make_shared<WaveformTable>(std::move(dependencyNode));
}

}  // namespace qxVelmarQXFgenPlugin
