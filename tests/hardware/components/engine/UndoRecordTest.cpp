#include "foundation/qxhtl/UndoRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/MarkerTable.h"
#include "hardware/components/engine/WaveformTable.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// What a reader of the tables sees: every marker as (handle, positions, destination), then every
// waveform's marker name.
using Marker = std::tuple<std::uint32_t, std::vector<std::uint32_t>, std::string>;
struct Contents {
    std::map<std::string, Marker> markers;
    std::map<std::string, std::string> markerNames;

    friend bool operator==(const Contents&, const Contents&) = default;
};

// A marker table and a waveform table whose changes go to one undo record, as one channel's engine has.
class UndoRecordTest : public ::testing::Test {
protected:
    UndoRecordTest() {
        waveforms.addWaveformEntry("a", 64);
        waveforms.addWaveformEntry("b", 64);
        const std::uint64_t positions[] = {1, 2};
        markers.createMarker("kept", 0, 2, positions, "PFI0");
        entry("a").setSparseMarkerName("kept");
        node->resolve();
    }

    WaveformEntry& entry(const std::string& name) { return *waveforms.findWaveformEntry(name)->second; }

    Contents contents() {
        Contents seen;
        for (std::uint64_t i = 0; i < markers.getMarkerCount(); ++i) {
            const std::string name = markers.getMarkerName(i);
            const MarkerTableInterface::MarkerEntry& marker = *markers.findMarker(name)->second;
            seen.markers[name] = {marker.waveformHandle, marker.indexes, marker.destination};
        }
        for (auto position = waveforms.beginEntries(); position != waveforms.endEntries(); ++position)
            seen.markerNames[position->first] = position->second->getSparseMarkerName();
        return seen;
    }

    // Every kind of change the record takes, as a verify's builders and a session make them.
    void changeEverything() {
        const std::uint64_t position[] = {9};
        markers.createMarker("new", 1, 1, position, "PFI1");
        entry("b").setSparseMarkerName("new");
        markers.setMarkerIndexes("KEPT", 1, position);
        markers.setMarkerDestination("kept", "PFI2");
        markers.clearMarkerDestinations();
        markers.removeMarker("new");
        entry("a").setSparseMarkerName("");
        markers.clearMarkers();
    }

    // Runs `step` under a record kept when it returns and given back when it raises.
    void verify(const std::function<void()>& step) { undo->keepOrGiveBack(step); }
    void refusedVerify(const std::function<void()>& step) {
        EXPECT_THROW(verify([&] {
                         step();
                         throw std::runtime_error("refused");
                     }),
                     std::runtime_error);
    }

    std::shared_ptr<UndoRecord> undo = std::make_shared<UndoRecord>();
    std::shared_ptr<midt::DependencyEnabled> node =
        std::make_shared<midt::DependencyEnabled>("Wfm table dependency node.");
    WaveformTable waveforms{node, undo};
    MarkerTable markers{node, undo};
};

TEST_F(UndoRecordTest, ARefusalGivesBackEveryChangeItsRecordSawAndMarksTheTable) {
    const Contents before = contents();
    refusedVerify([&] { changeEverything(); });
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(markers.findMarker("kept")->first, "kept") << "the name keeps its spelling";
    EXPECT_TRUE(node->getDependency().isResolveRequired());
}

TEST_F(UndoRecordTest, ASuccessKeepsTheChangesAndALaterRefusalGivesBackOnlyItsOwn) {
    verify([&] { changeEverything(); });
    const Contents changed = contents();
    EXPECT_TRUE(changed.markers.empty());
    refusedVerify([&] {
        const std::uint64_t position[] = {3};
        markers.createMarker("later", 1, 1, position, "");
        entry("b").setSparseMarkerName("later");
    });
    EXPECT_EQ(contents(), changed);
}

TEST_F(UndoRecordTest, NothingIsRecordedWhileNoRecordIsOpen) {
    changeEverything();
    const Contents changed = contents();
    bool ran = false;
    undo->record([&] { ran = true; });
    refusedVerify([] {});
    EXPECT_FALSE(ran);
    EXPECT_EQ(contents(), changed);
}

// An inner record that is kept leaves its changes to the outer one; one that is given back takes only its
// own, the latest first.
TEST_F(UndoRecordTest, NestedRecordsGiveBackTheirOwnChangesAndTheOuterOneGivesBackEverything) {
    const Contents before = contents();
    const std::uint64_t position[] = {5};
    refusedVerify([&] {
        markers.setMarkerDestination("kept", "PFI3");
        verify([&] { markers.createMarker("inner", 1, 1, position, ""); });
        refusedVerify([&] { markers.removeMarker("inner"); });
        EXPECT_TRUE(markers.containsMarker("inner"));
        EXPECT_EQ(markers.findMarker("kept")->second->destination, "PFI3");
    });
    EXPECT_EQ(contents(), before);

    std::vector<int> order;
    refusedVerify([&] {
        undo->record([&] { order.push_back(1); });
        undo->record([&] { order.push_back(2); });
    });
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
