#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/ExportableConfigurationEntityRendererInterface.h"
#include "qxFgenImportExport/DocumentCarries.h"

namespace qxFgenImportExport {

// Writes the "arbitraryWaveforms" entity: every waveform of the table that was created from a file and
// not allocated under a user-given name, in ascending handle order, each with the sparse marker it
// carries. The tables are not owned, are only read, and must outlive the renderer.
//
// Table: beginEntries()/endEntries() over (name, entry pointer) pairs; an entry answers getHandle(),
// wasNamedByUser(), getSparseMarkerName() (empty: none) and getCreationRecord() {channel, fileName,
// byteOrder, fileType}. Markers: findMarker(name)->second points to {indexes, destination}.
template <class Table, class Markers>
class ArbWaveformJSONRenderer : public impexp::ExportableConfigurationEntityRendererInterface {
public:
    ArbWaveformJSONRenderer(Table& table, Markers& markers) : table_(&table), markers_(&markers) {}

    void render(impexp::WriterHelper& writer) override {
        namespace keys = impexp::document::keys;
        const std::map<std::int32_t, Record> records = collectRecords();
        writer.writeKey(keys::kArbitraryWaveforms);
        writer.startArray();
        for (const auto& [handle, record] : records) {
            writer.startObject();
            writer.writeInt32(keys::kHandle, &handle);
            writer.writeString(keys::kChannel, &record.channel);
            writer.writeString(keys::kFileName, &record.fileName);
            const auto byteOrder = static_cast<std::int32_t>(record.byteOrder);
            writer.writeInt32(keys::kByteOrder, &byteOrder);
            writer.writeInt32(keys::kFileType, &record.fileType);
            if (record.sparseMarker)
                renderSparseMarker(writer, *record.sparseMarker);
            writer.endObject();
        }
        writer.endArray();
    }

private:
    struct SparseMarker {
        std::string name;
        std::vector<std::uint32_t> indexes;
        std::string destination;
    };
    struct Record {
        std::string channel;
        std::string fileName;
        std::int64_t byteOrder = 0;
        std::int32_t fileType = 0;
        std::optional<SparseMarker> sparseMarker;
    };

    static void renderSparseMarker(impexp::WriterHelper& writer, const SparseMarker& marker) {
        namespace keys = impexp::document::keys;
        writer.writeKey(keys::kSparseMarker);
        writer.startObject();
        writer.writeString(keys::kName, &marker.name);
        writer.writeKey(keys::kIndexes);
        writer.writeUInt32Array(marker.indexes);
        writer.writeString(keys::kDestination, &marker.destination);
        writer.endObject();
    }

    std::optional<SparseMarker> sparseMarkerOf(const std::string& name) const {
        if (name.empty())
            return std::nullopt;
        const auto& marker = *markers_->findMarker(name)->second;
        return SparseMarker{name, marker.indexes, marker.destination};
    }

    // Of two entries with one handle the later one stays.
    std::map<std::int32_t, Record> collectRecords() const {
        std::map<std::int32_t, Record> records;
        for (auto position = table_->beginEntries(); position != table_->endEntries(); ++position) {
            const auto& entry = *position->second;
            if (!documentCarries(entry))
                continue;
            const auto& creation = entry.getCreationRecord();
            records[static_cast<std::int32_t>(entry.getHandle())] = Record{
                creation.channel, creation.fileName, static_cast<std::int64_t>(creation.byteOrder),
                static_cast<std::int32_t>(creation.fileType), sparseMarkerOf(entry.getSparseMarkerName())};
        }
        return records;
    }

    Table* table_;
    Markers* markers_;
};

}  // namespace qxFgenImportExport
