// The driver's waveform entry (qxVelmarQXFgenPlugin::WaveformEntry), derived from the generation library's
// qxwgen/waveform/WaveformEntry.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/qxhtl/UndoRecord.h"
#include "qxwgen/waveform/WaveformEntry.h"

namespace qxVelmarQXFgenPlugin {

// Where a waveform came from, as the configuration export reports it.
struct WaveformCreationRecord {
    std::string channel;
    std::string fileName;         // empty unless read from a file
    std::int64_t byteOrder = -1;  // of that file; -1 when none
    std::uint32_t fileType = 0;   // 0 when not from a file

    friend bool operator==(const WaveformCreationRecord&, const WaveformCreationRecord&) = default;
};

// The driver's waveform entry: the generation library's entry with the user-facing extras. Held only by
// std::shared_ptr; a change of its sparse-marker name is recorded in its table's undo record.
class WaveformEntry : public qxwgen::WaveformEntry, public std::enable_shared_from_this<WaveformEntry> {
public:
    WaveformEntry(std::string name, std::uint32_t handle, std::uint32_t length)
        : qxwgen::WaveformEntry(std::move(name), handle, length) {}

    bool wasNamedByUser() const { return namedByUser_; }
    void setNamedByUser(bool namedByUser) { namedByUser_ = namedByUser; }
    // Empty when the waveform has no sparse marker.
    const std::string& getSparseMarkerName() const { return sparseMarkerName_; }
    void setSparseMarkerName(const std::string& name) {
        std::string changed = name;
        if (undo_)
            undo_->record([entry = shared_from_this(), previous = sparseMarkerName_]() mutable {
                entry->sparseMarkerName_.swap(previous);
            });
        sparseMarkerName_.swap(changed);
    }
    void recordChangesIn(std::shared_ptr<UndoRecord> undo) { undo_ = std::move(undo); }
    const WaveformCreationRecord& getCreationRecord() const { return creationRecord_; }
    void setCreationRecord(const WaveformCreationRecord& record) { creationRecord_ = record; }

private:
    bool namedByUser_ = false;
    std::string sparseMarkerName_;
    WaveformCreationRecord creationRecord_;
    std::shared_ptr<UndoRecord> undo_;
};

}  // namespace qxVelmarQXFgenPlugin
