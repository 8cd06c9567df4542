#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/ExportableConfigurationEntityRendererInterface.h"

namespace qxFgenImportExport {

// Writes the "arbitraryWaveforms" entity: every waveform of the table that was created from a file and
// not allocated under a user-given name, in ascending handle order. The table is not owned, is only read,
// and must outlive the renderer.
//
// Table: beginEntries()/endEntries() over (name, entry pointer) pairs; an entry answers getHandle(),
// wasNamedByUser() and getCreationRecord() {channel, fileName, byteOrder, fileType}.
template <class Table>
class ArbWaveformJSONRenderer : public impexp::ExportableConfigurationEntityRendererInterface {
public:
    explicit ArbWaveformJSONRenderer(Table& table) : table_(&table) {}

    void render(impexp::WriterHelper& writer) override {
        namespace keys = impexp::document::keys;
        const std::map<std::int32_t, Record> records = collectRecords();
        writer.writeKey(keys::kArbitraryWaveforms);
        writer.startArray();
        for (const auto& [handle, record] : records) {
            if (record.fileType == kNotFromFile)
                continue;
            writer.startObject();
            writer.writeInt32(keys::kHandle, &handle);
            writer.writeString(keys::kChannel, &record.channel);
            writer.writeString(keys::kFileName, &record.fileName);
            const auto byteOrder = static_cast<std::int32_t>(record.byteOrder);
            writer.writeInt32(keys::kByteOrder, &byteOrder);
            writer.writeInt32(keys::kFileType, &record.fileType);
            writer.endObject();
        }
        writer.endArray();
    }

private:
    static constexpr std::int32_t kNotFromFile = 0;

    struct Record {
        std::string channel;
        std::string fileName;
        std::int64_t byteOrder = 0;
        std::int32_t fileType = kNotFromFile;
    };

    // Of two entries with one handle the later one stays.
    std::map<std::int32_t, Record> collectRecords() const {
        std::map<std::int32_t, Record> records;
        for (auto position = table_->beginEntries(); position != table_->endEntries(); ++position) {
            const auto& entry = *position->second;
            if (entry.wasNamedByUser())
                continue;
            const auto& creation = entry.getCreationRecord();
            records[static_cast<std::int32_t>(entry.getHandle())] =
                Record{creation.channel, creation.fileName, static_cast<std::int64_t>(creation.byteOrder),
                       static_cast<std::int32_t>(creation.fileType)};
        }
        return records;
    }

    Table* table_;
};

}  // namespace qxFgenImportExport
