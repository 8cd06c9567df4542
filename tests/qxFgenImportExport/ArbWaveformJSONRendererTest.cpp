// The "arbitraryWaveforms" entity written from a waveform table.
#include "qxFgenImportExport/ArbWaveformJSONRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hardware/components/engine/WaveformEntry.h"

namespace qxFgenImportExportTest {
namespace {

using qxVelmarQXFgenPlugin::WaveformCreationRecord;
using qxVelmarQXFgenPlugin::WaveformEntry;

// Entries by name, as the driver's table enumerates them.
struct Table {
    // The map runs in name order, which need not be handle order, so the renderer cannot rely on
    // it for sorting.
    std::map<std::string, std::shared_ptr<WaveformEntry>> entries;

    auto beginEntries() { return entries.begin(); }
    auto endEntries() { return entries.end(); }

    // The record holds channel, file name, byte order and file type in that order. A name used
    // twice replaces the earlier entry.
    void add(const std::string& name, std::uint32_t handle, const WaveformCreationRecord& record,
             bool namedByUser = false) {
        auto entry = std::make_shared<WaveformEntry>(name, handle, 64);
        entry->setCreationRecord(record);
        entry->setNamedByUser(namedByUser);
        entries[name] = entry;
    }
};

// Sparse markers by name.
struct Markers {
    struct Marker {
        std::vector<std::uint32_t> indexes;
        std::string destination;
    };
    std::map<std::string, std::shared_ptr<Marker>> entries;

    // An unknown name gives the end iterator of entries, which is what a caller has to compare
    // with.
    auto findMarker(const std::string& name) { return entries.find(name); }
};

std::string render(Table& table, Markers markers = {}) {
    rapidjson::StringBuffer text;
    impexp::DocumentWriter pretty(text);
    // The three-space indent has to match the expected texts below, which are compared character
    // by character.
    pretty.SetIndent(' ', 3);
    impexp::WriterHelper writer(pretty);
    // The renderer writes only a key and its array, so the enclosing object must be opened and
    // closed around it.
    writer.startObject();
    qxFgenImportExport::ArbWaveformJSONRenderer<Table, Markers>(table, markers).render(writer);
    writer.endObject();
    return text.GetString();
}

TEST(ArbWaveformJSONRenderer, ListsFileWaveformsByHandleAndLeavesOutTheOthers) {
    Table table;
    // Names and handles run in opposite directions: "a" has 7 and "b" has 3, so the expected 3
    // before 7 proves sorting by handle.
    table.add("a", 7, {"0", "/data/seven.bin", 1, 2});
    table.add("b", 3, {"0,1", "/data/three.bin", 0, 1});
    table.add("c", 4, {"0", "", -1, 0});                      // from memory
    // This entry has a file like the first two, so only the user-name flag keeps it out; the one
    // above is left out for its empty file name.
    table.add("d", 5, {"0", "/data/named.bin", 0, 1}, true);  // named by the user
    EXPECT_EQ(render(table), R"({
   "arbitraryWaveforms": [
      {
         "handle": 3,
         "channel": "0,1",
         "fileName": "/data/three.bin",
         "byteOrder": 0,
         "fileType": 1
      },
      {
         "handle": 7,
         "channel": "0",
         "fileName": "/data/seven.bin",
         "byteOrder": 1,
         "fileType": 2
      }
   ]
})");
}

TEST(ArbWaveformJSONRenderer, WritesTheSparseMarkerAWaveformCarries) {
    Table table;
    table.add("a", 7, {"0", "/data/seven.bin", 0, 2});
    // The entry carries only the marker's name; the indexes and the destination come from the
    // marker table, so the two names must match.
    table.entries["a"]->setSparseMarkerName("Edge");
    Markers markers;
    markers.entries["Edge"] = std::make_shared<Markers::Marker>(Markers::Marker{{5, 100, 1000}, "PFI2"});
    EXPECT_EQ(render(table, markers), R"({
   "arbitraryWaveforms": [
      {
         "handle": 7,
         "channel": "0",
         "fileName": "/data/seven.bin",
         "byteOrder": 0,
         "fileType": 2,
         "sparseMarker": {
            "name": "Edge",
            "indexes": [
               5,
               100,
               1000
            ],
            "destination": "PFI2"
         }
      }
   ]
})");
}

TEST(ArbWaveformJSONRenderer, WritesAnEmptyArrayWithoutFileWaveforms) {
    Table table;
    // Only a waveform from memory is present: the key is still written, with an empty array on one
    // line.
    table.add("c", 4, {"0", "", -1, 0});
    EXPECT_EQ(render(table), "{\n   \"arbitraryWaveforms\": []\n}");
}

}  // namespace
}  // namespace qxFgenImportExportTest
