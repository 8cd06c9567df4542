// The driver's per-channel waveform table (qxVelmarQXFgenPlugin::WaveformTable), built on the generation
// library's qxwgen/waveform/WaveformTable.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "foundation/qxhtl/UndoRecord.h"
#include "frameworks/midt/dependency/DependencyEnabledInterface.h"
#include "hardware/components/engine/WaveformEntry.h"
#include "hardware/components/engine/WaveformTableInterface.h"
#include "qxwgen/waveform/WaveformTable.h"

namespace qxVelmarQXFgenPlugin {

using WaveformTableImpl = qxwgen::WaveformTable<WaveformEntry>;

static_assert(std::is_same_v<WaveformTableImpl::iterator, WaveformTableInterface::EntryPosition>);

// The per-channel waveform table: the generation library's table on the driver's entries, marking the
// table's dependency node ("Wfm table dependency node.", shared with the marker table) after every
// change, removing a name that is absent included. Its entries record the changes of their sparse-marker
// names in `undo`. Lives as long as its engine; used only from the thread of the driver call that holds
// the session lock.
class WaveformTable : public WaveformTableInterface {
public:
    explicit WaveformTable(std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode,
                           std::shared_ptr<UndoRecord> undo = std::make_shared<UndoRecord>());

    qxwgen::WaveformMetaData& findWaveform(const std::string& name) override {
        return table_.findWaveform(name);
    }
    const qxwgen::WaveformMetaData& findWaveform(const std::string& name) const override {
        return table_.findWaveform(name);
    }
    std::weak_ptr<qxwgen::WaveformMetaData> findWaveformReference(const std::string& name) override {
        return table_.findWaveformReference(name);
    }
    bool containsWaveform(const std::string& name) const override { return table_.containsWaveform(name); }
    qxwgen::WaveformMetaData& addWaveform(const std::string& name, std::uint32_t length) override;
    void removeWaveform(const std::string& name) override;
    void removeAllWaveforms() override;

    std::string generateUniqueName() const override { return table_.generateUniqueName(); }
    bool getSingleUnnamedWaveformHandle(std::uint32_t& handle) const override;
    EntryPosition addWaveformEntry(const std::string& name, std::uint32_t length) override;
    void removeWaveformEntry(EntryPosition position) override;
    EntryPosition findWaveformEntry(const std::string& name) override { return table_.findEntry(name); }
    EntryPosition findWaveformEntryByHandle(std::uint32_t handle) override {
        return table_.findEntryByHandle(handle);
    }
    bool containsHandle(std::uint32_t handle) const override;
    bool wasRemoved(std::uint32_t handle) const override { return table_.wasRemoved(handle); }
    std::uint64_t getWaveformCount() const override { return table_.size(); }
    EntryPosition beginEntries() override { return table_.begin(); }
    EntryPosition endEntries() override { return table_.end(); }
    const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() const override {
        return dependencyNode_;
    }
    bool acceptsHandle(std::uint32_t handle) const override { return table_.acceptsHandle(handle); }
    void skipHandlesTo(std::uint32_t handle) { table_.skipHandlesTo(handle); }
    void setHandleLimit(std::uint32_t limit) { table_.setHandleLimit(limit); }
    void rewindHandlesTo(std::uint32_t handle) { table_.rewindHandlesTo(handle); }
    // One entry out of the table and back, each marking the dependency node.
    WaveformTableImpl::TakenEntry takeEntry(EntryPosition position);
    void putBack(WaveformTableImpl::TakenEntry&& taken);
    // The entries and the next handle exchanged with `other`'s; the dependency node stays.
    void swapEntries(WaveformTableImpl& other) noexcept;

private:
    void markChanged();
    EntryPosition recording(EntryPosition added);

    WaveformTableImpl table_;
    std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode_;
    std::shared_ptr<UndoRecord> undo_;
};

// Allocates a waveform of a new name of `table` under `handle`: `skipHandlesTo` makes `handle` the next
// one handed out (the lower ones no waveform took stay free), then `allocate` makes it; answers its name.
// A handle already passed raises 0xBFFA9178 with nothing allocated.
std::string allocateUnderHandle(WaveformTableInterface& table, std::uint32_t handle,
                                const std::function<void(std::uint32_t)>& skipHandlesTo,
                                const std::function<void(const std::string&)>& allocate);

std::shared_ptr<WaveformTableInterface> makeWaveformTable(
    std::shared_ptr<midt::DependencyEnabledInterface> dependencyNode);

}  // namespace qxVelmarQXFgenPlugin
