/*
 * Keeps one channel's arbitrary sequences in a map by handle and flags the dependency node
 * whenever the set changes. addSequence turns parallel lists into steps that hold a weak waveform
 * reference plus a copy of its handle. Lookups by waveform use the copied handle, whereas the
 * existence check and the name collector follow the reference. Callers run checkSequenceWaveforms
 * before getWaveformNames, which needs each waveform alive.
 */
#include "hardware/components/engine/SequenceTable.h"

#include <algorithm>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/midt/dependency/Dependency.h"
#include "hardware/components/engine/EngineErrors.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Applies read to each step and keeps step order, so the lists built from one record line up index
// by index. T is named by the caller because it can't be deduced from read.
template <typename T, typename Read>
std::vector<T> collect(const SequenceRecord& sequence, Read read) {
    std::vector<T> values;
    values.reserve(sequence.steps.size());
    for (const SequenceStep& step : sequence.steps)
        values.push_back(read(step));
    return values;
}

// An entry that is still alive but has no metadata counts as missing too.
bool waveformExists(const SequenceStep& step) {
    const std::shared_ptr<WaveformEntry> entry = step.getWaveform().lock();
    return entry != nullptr && entry->getMetaDataPointer() != nullptr;
}

}  // namespace

SequenceTable::SequenceTable(std::shared_ptr<midt::DependencyEnabledInterface> node,
                             WaveformTableInterface& waveformTable)
    : node_(std::move(node)) {
    dependencies_.addDependency(*node_, *waveformTable.getDependencyNode());
}

void SequenceTable::markChanged() {
    node_->getDependency().markResolveRequired();
}

// The returned position can be passed to removeSequence; it stays valid while other sequences are
// added or removed.
SequenceTable::Position SequenceTable::findSequence(std::int32_t handle) {
    const Position found = sequences_.find(handle);
    if (found == sequences_.end()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSequenceNotFound_engine, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt32("kUsageTypeInvalidValue", handle);
        });
    }
    return found;
}

// Succeeds only with exactly one sequence; with none or several, handle is left untouched.
bool SequenceTable::getSingleSequenceHandle(std::int32_t& handle) {
    if (sequences_.size() != 1)
        return false;
    handle = sequences_.begin()->first;
    return true;
}

bool SequenceTable::findSequencesUsingWaveform(std::uint32_t waveformHandle,
                                               std::vector<std::int32_t>& sequences) {
    sequences.clear();
    for (const auto& [handle, record] : sequences_) {
        // Compares the handle stored in the step, so a sequence is found even after the waveform's
        // reference has expired.
        const bool uses =
            std::any_of(record.steps.begin(), record.steps.end(),
                        [&](const SequenceStep& step) { return step.getWaveformHandle() == waveformHandle; });
        if (uses)
            sequences.push_back(handle);
    }
    return !sequences.empty();
}

bool SequenceTable::checkSequenceWaveforms(std::int32_t sequenceHandle, std::vector<std::uint32_t>& missing) {
    const auto found = sequences_.find(sequenceHandle);
    // Unlike findSequence, an unknown handle is reported as a software fault. It is raised before
    // missing is cleared, so the caller's list is unchanged then.
    if (found == sequences_.end())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    missing.clear();
    // Adds one entry per affected step, so a missing waveform used by two steps is listed twice.
    for (const SequenceStep& step : found->second.steps)
        if (!waveformExists(step))
            missing.push_back(step.getWaveformHandle());
    return missing.empty();
}

SequenceTable::Position SequenceTable::addSequence(std::uint32_t count,
                                                   const std::vector<std::weak_ptr<WaveformEntry>>& waveforms,
                                                   const std::vector<std::uint32_t>& loopCounts,
                                                   const std::vector<std::uint32_t>& sampleCounts,
                                                   const std::vector<std::int32_t>& markerLocations) {
    // The record is completed before it enters the map, so an exception while building steps
    // leaves the table, the next handle and the node as they were.
    SequenceRecord record{nextHandle_, {}};
    record.steps.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The reference is locked and dereferenced untested, so the waveform must be alive here.
        // Non-empty optional lists are indexed by step and need count values as well.
        record.steps.emplace_back(waveforms[i], waveforms[i].lock()->getHandle(),
                                  sampleCounts.empty() ? 0 : sampleCounts[i], loopCounts[i],
                                  markerLocations.empty() ? -1 : markerLocations[i]);
    }
    const Position added =
        sequences_.emplace(static_cast<std::int32_t>(nextHandle_), std::move(record)).first;
    // Removal doesn't set this back: after handles 0 and 1, removing 1 still makes the next
    // sequence 2.
    ++nextHandle_;
    markChanged();
    return added;
}

void SequenceTable::removeSequence(Position position) {
    // The position must refer to an element of this map, not its end; erasing invalidates that
    // position alone.
    sequences_.erase(position);
    markChanged();
}

void SequenceTable::swapSequences(Sequences& other) noexcept {
    // Positions follow their elements in a map swap, so those taken earlier now belong to `other`.
    sequences_.swap(other);
    markChanged();
}

void SequenceTable::removeAllSequences() {
    sequences_.clear();
    markChanged();
}

std::vector<std::string> getWaveformNames(const SequenceRecord& sequence) {
    // Locks without testing, so an expired reference would be dereferenced as null. The collectors
    // below read only values stored in the steps and don't need the waveforms.
    return collect<std::string>(
        sequence, [](const SequenceStep& step) { return step.getWaveform().lock()->getName(); });
}

std::vector<std::uint32_t> collectSequenceLoopCounts(const SequenceRecord& sequence) {
    return collect<std::uint32_t>(sequence, [](const SequenceStep& step) { return step.getLoopCount(); });
}

std::vector<std::uint32_t> collectSequenceSampleCounts(const SequenceRecord& sequence) {
    return collect<std::uint32_t>(sequence, [](const SequenceStep& step) { return step.getSampleCount(); });
}

std::vector<std::int32_t> collectSequenceMarkerLocations(const SequenceRecord& sequence) {
    return collect<std::int32_t>(sequence, [](const SequenceStep& step) { return step.getMarkerLocation(); });
}

}  // namespace qxVelmarQXFgenPlugin
