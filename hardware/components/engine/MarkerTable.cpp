#include "hardware/components/engine/MarkerTable.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/midt/dependency/Dependency.h"
#include "hardware/components/engine/EngineErrors.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A marker's number of positions is read back as a 32-bit signed attribute value.
constexpr std::uint64_t kMaxPositions = std::numeric_limits<std::int32_t>::max();

// The positions as they are kept, every one checked before the caller's table is touched: a count no
// marker can hold is refused before a position is read or memory is sought for them, then the first
// position that does not fit 32 bits. Callers give both as signed 64-bit values, and are answered so.
std::vector<std::uint32_t> checkedPositions(std::uint64_t count, const std::uint64_t* indexes) {
    if (count > kMaxPositions) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_engine, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt64("kUsageTypeRequestedValue", static_cast<std::int64_t>(count))
                .addUsageUInt64("kUsageTypeMaxValue", kMaxPositions);
        });
    }
    const std::uint64_t* const end = indexes + count;
    const std::uint64_t* const outside = std::find_if(
        indexes, end, [](std::uint64_t index) { return index > std::numeric_limits<std::uint32_t>::max(); });
    if (outside != end) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorMarkerOutsideWaveformInScript, [&](qxerr::ElaborationBuilder& b) {
                b.addUsageInt64("kUsageTypeRequestedValue", static_cast<std::int64_t>(*outside));
            });
    }
    std::vector<std::uint32_t> positions(count);
    std::transform(indexes, end, positions.begin(),
                   [](std::uint64_t index) { return static_cast<std::uint32_t>(index); });
    return positions;
}

}  // namespace

MarkerTable::MarkerTable(std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode,
                         std::shared_ptr<UndoRecord> undo, PlayableCheck checkPlayable)
    : dependencyNode_(std::move(dependencyNode)),
      undo_(std::move(undo)),
      checkPlayable_(std::move(checkPlayable)) {}

std::vector<std::uint32_t> MarkerTable::playablePositions(std::uint32_t waveformHandle, std::uint64_t count,
                                                          const std::uint64_t* indexes) const {
    std::vector<std::uint32_t> positions = checkedPositions(count, indexes);
    checkPlayable_(waveformHandle, positions);
    return positions;
}

// The marker builder writes into this table while it resolves, which may leave the node marked under it: a
// change must reach the builder all the same, or a refused commit that puts the markers back would not make
// it place them again.
void MarkerTable::markChanged() {
    dependencyNode_->getDependency().markChanged();
}

void MarkerTable::createMarker(const std::string& name, std::uint32_t waveformHandle, std::uint64_t count,
                               const std::uint64_t* indexes, const std::string& destination) {
    if (containsMarker(name)) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::ERR_ITEM_ALREADY_EXISTS_marker,
            [&](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeRequestedValue", name); });
    }
    auto entry = std::make_shared<MarkerEntry>(
        MarkerEntry{waveformHandle, playablePositions(waveformHandle, count, indexes), destination});
    undo_->record([this, name] {
        entries_.erase(name);
        markChanged();
    });
    entries_.emplace(name, std::move(entry));
    markChanged();
}

// The removed node is kept whole, so that putting it back allocates nothing and cannot fail.
void MarkerTable::removeMarker(const std::string& name) {
    const Element found = findMarker(name);
    const auto removed = std::make_shared<Entries::node_type>();
    undo_->record([this, removed] {
        entries_.insert(std::move(*removed));
        markChanged();
    });
    *removed = entries_.extract(found);
}

void MarkerTable::replaceMarker(Element marker, std::shared_ptr<MarkerEntry> replacement) {
    undo_->record([this, name = marker->first, previous = marker->second] {
        entries_.find(name)->second = previous;
        markChanged();
    });
    marker->second = std::move(replacement);
    markChanged();
}

void MarkerTable::replaceEntries(Entries&& replacement) {
    const auto previous = std::make_shared<Entries>(std::move(replacement));
    undo_->record([this, previous] {
        entries_.swap(*previous);
        markChanged();
    });
    entries_.swap(*previous);
    markChanged();
}

void MarkerTable::swapEntries(Entries& other) noexcept {
    entries_.swap(other);
    markChanged();
}

// A changed marker is a new entry, so that a copy of the entries taken before keeps what they held.
void MarkerTable::setMarkerIndexes(const std::string& name, std::uint64_t count,
                                   const std::uint64_t* indexes) {
    const Element marker = findMarker(name);
    const MarkerEntry& stored = *marker->second;
    replaceMarker(marker, std::make_shared<MarkerEntry>(MarkerEntry{
                              stored.waveformHandle, playablePositions(stored.waveformHandle, count, indexes),
                              stored.destination}));
}

void MarkerTable::setMarkerDestination(const std::string& name, const std::string& destination) {
    const Element marker = findMarker(name);
    const MarkerEntry& stored = *marker->second;
    replaceMarker(marker, std::make_shared<MarkerEntry>(
                              MarkerEntry{stored.waveformHandle, stored.indexes, destination}));
}

void MarkerTable::clearMarkerDestinations() {
    Entries disabled;
    for (const auto& [name, entry] : entries_)
        disabled.emplace(
            name, std::make_shared<MarkerEntry>(MarkerEntry{entry->waveformHandle, entry->indexes, {}}));
    replaceEntries(std::move(disabled));
}

std::string MarkerTable::getMarkerName(std::uint64_t index) {
    if (index >= entries_.size()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_engine, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt64("kUsageTypeInvalidValue", index);
        });
    }
    return std::next(entries_.begin(), static_cast<std::ptrdiff_t>(index))->first;
}

std::uint64_t MarkerTable::getMarkerIndexes(const std::string& name, std::uint64_t count,
                                            std::uint64_t* indexes) {
    const std::vector<std::uint32_t>& stored = findMarker(name)->second->indexes;
    std::copy_n(stored.begin(), std::min<std::uint64_t>(count, stored.size()), indexes);
    return stored.size();
}

MarkerTable::Element MarkerTable::findMarker(const std::string& name) {
    const Element found = entries_.find(name);
    if (found == entries_.end()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_ITEM_NOT_FOUND, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeRequestedValue", name);
        });
    }
    return found;
}

}  // namespace qxVelmarQXFgenPlugin
