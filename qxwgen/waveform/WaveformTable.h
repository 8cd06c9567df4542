// The generation library's waveform-table template (qxwgen::WaveformTable<EntryT>); the driver's per-channel
// table is hardware/components/engine/WaveformTable.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/waveform/WaveformNaming.h"
#include "qxwgen/waveform/WaveformTableInterface.h"

namespace qxwgen {

// The waveform table over an entry type (qxwgen::WaveformEntry or a type derived from it, constructible
// from name, handle and length): entries by name in case-insensitive order, and the next handle, which
// only grows until removeAllWaveforms resets it to 0. Every handle lies below the table's handle limit
// (acceptsHandle): past it, a new entry takes the first free handle from 0 on. Handles are indexed beside
// the ordered entries, so that finding one costs the same however many waveforms the table holds. A
// failed operation leaves the table unchanged.
// Used only from the thread of the driver call that holds the session lock.
template <typename EntryT>
class WaveformTable : public WaveformTableInterface {
public:
    using EntryMap = std::map<std::string, std::shared_ptr<EntryT>, qxsstutf8::less>;
    using iterator = typename EntryMap::iterator;
    using const_iterator = typename EntryMap::const_iterator;

    // Prefix of the names given to waveforms created without one: the name ends in a free handle number.
    static constexpr const char* kGeneratedNamePrefix = kGeneratedWaveformNamePrefix.data();

    WaveformTable() = default;
    // The handle index points into the entries, so a table is never copied.
    WaveformTable(const WaveformTable&) = delete;
    WaveformTable& operator=(const WaveformTable&) = delete;

    WaveformMetaData& findWaveform(const std::string& name) override {
        return findEntry(name)->second->getMetaData();
    }
    const WaveformMetaData& findWaveform(const std::string& name) const override {
        return findEntry(name)->second->getMetaData();
    }
    std::weak_ptr<WaveformMetaData> findWaveformReference(const std::string& name) override {
        return findEntry(name)->second->getMetaDataPointer();
    }
    bool containsWaveform(const std::string& name) const override { return entries_.contains(name); }
    WaveformMetaData& addWaveform(const std::string& name, std::uint32_t length) override {
        return addEntry(name, length)->second->getMetaData();
    }
    void removeWaveform(const std::string& name) override {
        const auto found = entries_.find(name);
        if (found != entries_.end())
            removeEntry(found);
    }
    void removeAllWaveforms() override {
        std::set<std::uint32_t> removed = removedHandles_;
        for (const auto& [handle, position] : byHandle_)
            removed.insert(handle);
        removedHandles_.swap(removed);
        entries_.clear();
        byHandle_.clear();
        nextHandle_ = 0;
    }

    iterator findEntry(const std::string& name) { return checkedFind(entries_, name); }
    const_iterator findEntry(const std::string& name) const { return checkedFind(entries_, name); }
    iterator findEntryByHandle(std::uint32_t handle) {
        const auto found = byHandle_.find(handle);
        if (found == byHandle_.end()) {
            QXERR_THROW_ENTRY(
                qxerr::catalogue::kErrorSpecifiedWaveformNotFound,
                // Callers give handles as signed 32-bit values: -1 is named as given, not as 4294967295.
                [&](qxerr::ElaborationBuilder& b) {
                    b.addUsageInt32("kUsageTypeWaveformHandle", static_cast<std::int32_t>(handle));
                });
        }
        return found->second;
    }
    bool containsHandle(std::uint32_t handle) const { return byHandle_.contains(handle); }

    // The new entry takes the next free handle the limit accepts; an empty name takes
    // generateUniqueName(). With every such handle taken, refused as memory the board lacks (0xBFFA82A4).
    iterator addEntry(const std::string& name, std::uint32_t length) {
        const std::string entryName = name.empty() ? generateUniqueName() : name;
        if (entries_.contains(entryName)) {
            QXERR_THROW_ENTRY(
                qxerr::catalogue::kErrorWaveformPreviouslyAllocated,
                [&](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeWaveformName", entryName); });
        }
        const std::uint32_t handle = freeHandle();
        const auto entry = std::make_shared<EntryT>(entryName, handle, length);
        const iterator inserted = entries_.emplace(entryName, entry).first;
        try {
            byHandle_.emplace(handle, inserted);
        } catch (...) {
            entries_.erase(inserted);
            throw;
        }
        removedHandles_.erase(handle);
        nextHandle_ = handle + 1;
        return inserted;
    }
    void removeEntry(iterator position) {
        removedHandles_.insert(position->second->getHandle());
        byHandle_.erase(position->second->getHandle());
        entries_.erase(position);
    }
    // Whether the handle's waveform was removed and no waveform has taken the handle since.
    bool wasRemoved(std::uint32_t handle) const { return removedHandles_.contains(handle); }

    // The prefix followed by the first number from the next handle on whose name is free.
    std::string generateUniqueName() const {
        for (std::uint64_t number = nextHandle_;; ++number) {
            std::string candidate = kGeneratedNamePrefix + std::to_string(number);
            if (!entries_.contains(candidate))
                return candidate;
        }
    }

    std::uint64_t size() const { return entries_.size(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::uint32_t nextHandle() const { return nextHandle_; }
    // The next entry takes `handle`, the handles below it that no entry took staying free; a handle
    // already handed out, or one the limit does not accept, raises 0xBFFA9178.
    void skipHandlesTo(std::uint32_t handle) {
        if (handle < nextHandle_ || !acceptsHandle(handle))
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
        nextHandle_ = handle;
    }
    // An addition undone: the next entry takes `handle` again, which must be free like every one past it.
    void rewindHandlesTo(std::uint32_t handle) {
        if (handle > nextHandle_ || byHandle_.contains(handle))
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
        nextHandle_ = handle;
    }
    // The one rule of the handles this table hands out and of those it takes back under their number.
    bool acceptsHandle(std::uint32_t handle) const { return handle < handleLimit_; }
    // The handles from `limit` on are no longer handed out; those already taken stay.
    void setHandleLimit(std::uint32_t limit) { handleLimit_ = limit; }

    // An entry out of the table together with its handle's index, which putBack restores as it was; no
    // other entry may take its name or handle meanwhile.
    struct TakenEntry {
        typename EntryMap::node_type entry;
        typename std::unordered_map<std::uint32_t, iterator>::node_type handle;
    };
    TakenEntry takeEntry(iterator position) {
        TakenEntry taken;
        taken.handle = byHandle_.extract(position->second->getHandle());
        taken.entry = entries_.extract(position);
        return taken;
    }
    // Moves the nodes back: nothing is allocated, so nothing can fail.
    void putBack(TakenEntry&& taken) {
        taken.handle.mapped() = entries_.insert(std::move(taken.entry)).position;
        byHandle_.insert(std::move(taken.handle));
    }

    // The handle index keeps pointing at its own entries, which a map's swap does not move. The limit
    // belongs to the memory, not to the contents, and stays.
    void swap(WaveformTable& other) noexcept {
        entries_.swap(other.entries_);
        byHandle_.swap(other.byHandle_);
        std::swap(nextHandle_, other.nextHandle_);
        removedHandles_.swap(other.removedHandles_);
    }

private:
    // From the next handle up to the limit, then from 0 on.
    std::uint32_t freeHandle() const {
        for (std::uint32_t handle = nextHandle_; acceptsHandle(handle); ++handle) {
            if (!byHandle_.contains(handle))
                return handle;
        }
        for (std::uint32_t handle = 0; handle < nextHandle_ && acceptsHandle(handle); ++handle) {
            if (!byHandle_.contains(handle))
                return handle;
        }
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA);
    }

    template <typename Map>
    static auto checkedFind(Map& entries, const std::string& name) {
        const auto found = entries.find(name);
        if (found == entries.end()) {
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSpecifiedWaveformNotFound,
                              [&](qxerr::ElaborationBuilder& b) { addWaveformNaming(b, name); });
        }
        return found;
    }

    EntryMap entries_;
    std::unordered_map<std::uint32_t, iterator> byHandle_;
    std::uint32_t nextHandle_ = 0;
    // 0xFFFFFFFF names no waveform (or every one) where a handle is given.
    std::uint32_t handleLimit_ = 0xFFFFFFFF;
    // One per waveform removed, until its handle is handed out again.
    std::set<std::uint32_t> removedHandles_;
};

}  // namespace qxwgen
