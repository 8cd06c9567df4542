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
#include "qxwgen/waveform/WaveformTableInterface.h"

namespace qxwgen {

// The waveform table over an entry type (qxwgen::WaveformEntry or a type derived from it, constructible
// from name, handle and length): entries by name in case-insensitive order, and the next handle, which
// only grows until removeAllWaveforms resets it to 0. Handles are indexed beside the ordered entries, so
// that finding one costs the same however many waveforms the table holds. A failed operation leaves the
// table unchanged.
// Used only from the thread of the driver call that holds the session lock.
template <typename EntryT>
class WaveformTable : public WaveformTableInterface {
public:
    using EntryMap = std::map<std::string, std::shared_ptr<EntryT>, qxsstutf8::less>;
    using iterator = typename EntryMap::iterator;
    using const_iterator = typename EntryMap::const_iterator;

    // Prefix of the names given to waveforms created without one: the name ends in a free handle number.
    static constexpr const char* kGeneratedNamePrefix = "cef2f2637054ceca09186954adb08ad";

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
                [&](qxerr::ElaborationBuilder& b) { b.addUsageUInt32("kUsageTypeWaveformHandle", handle); });
        }
        return found->second;
    }
    bool containsHandle(std::uint32_t handle) const { return byHandle_.contains(handle); }

    // The new entry takes the next handle; an empty name takes generateUniqueName().
    iterator addEntry(const std::string& name, std::uint32_t length) {
        const std::string entryName = name.empty() ? generateUniqueName() : name;
        if (entries_.contains(entryName)) {
            QXERR_THROW_ENTRY(
                qxerr::catalogue::kErrorWaveformPreviouslyAllocated,
                [&](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeWaveformName", entryName); });
        }
        const auto entry = std::make_shared<EntryT>(entryName, nextHandle_, length);
        const iterator inserted = entries_.emplace(entryName, entry).first;
        try {
            byHandle_.emplace(nextHandle_, inserted);
        } catch (...) {
            entries_.erase(inserted);
            throw;
        }
        removedHandles_.erase(nextHandle_);
        ++nextHandle_;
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
    // already handed out raises 0xBFFA9178.
    void skipHandlesTo(std::uint32_t handle) {
        if (handle < nextHandle_)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
        nextHandle_ = handle;
    }

    // The handle index keeps pointing at its own entries, which a map's swap does not move.
    void swap(WaveformTable& other) noexcept {
        entries_.swap(other.entries_);
        byHandle_.swap(other.byHandle_);
        std::swap(nextHandle_, other.nextHandle_);
        removedHandles_.swap(other.removedHandles_);
    }

private:
    template <typename Map>
    static auto checkedFind(Map& entries, const std::string& name) {
        const auto found = entries.find(name);
        if (found == entries.end()) {
            QXERR_THROW_ENTRY(
                qxerr::catalogue::kErrorSpecifiedWaveformNotFound,
                [&](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeWaveformName", name); });
        }
        return found;
    }

    EntryMap entries_;
    std::unordered_map<std::uint32_t, iterator> byHandle_;
    std::uint32_t nextHandle_ = 0;
    // One per waveform removed, until its handle is handed out again.
    std::set<std::uint32_t> removedHandles_;
};

}  // namespace qxwgen
