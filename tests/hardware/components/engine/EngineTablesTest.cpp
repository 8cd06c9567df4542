/*
 * Exercises the tables that hold markers, waveforms, sequences, scripts and frequency lists, each
 * tied to a dependency node that it marks when its content changes. The tests make a change or
 * provoke a refusal, then look at the content and at the node, since a refused change must leave
 * both alone. Sequence and script tables are also built on the waveform table, so a change there
 * reaches their nodes too. Reading a mark clears it, which makes the order of the checks matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/FrequencyListTable.h"
#include "hardware/components/engine/MarkerTable.h"
#include "hardware/components/engine/ScriptTable.h"
#include "hardware/components/engine/SequenceTable.h"
#include "hardware/components/engine/WaveformTable.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Codes such as 0xBFFA0017 lie above the signed 32-bit range, so the cast is needed to compare
// them with the signed code of a status.
constexpr std::int32_t code(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

std::shared_ptr<midt::DependencyEnabled> makeNode(const char* name) {
    return std::make_shared<midt::DependencyEnabled>(name);
}

// Whether the node was marked since the last look.
bool takeMark(midt::DependencyEnabled& node) {
    // The mark has to be read before resolve() clears it. A second call with no change in between
    // therefore returns false.
    const bool marked = node.getDependency().isResolveRequired();
    node.resolve();
    return marked;
}

struct Failure {
    std::int32_t code;
    std::string data;
};

// Catches what the body is expected to throw and keeps the code and the data text, so a test can
// go on to examine the table after the refusal.
Failure failureOf(const std::function<void()>& body) {
    qxerr::Status caught;
    qxtest::expectThrows(body, caught);
    return {caught.code, qxtest::orderedDataOf(caught)};
}

class MarkerTableTest : public ::testing::Test {
protected:
    std::shared_ptr<midt::DependencyEnabled> node = makeNode("Wfm table dependency node.");
    MarkerTable table{node};
};

TEST_F(MarkerTableTest, NamesIgnoreCaseAndKeepTheirSpelling) {
    const std::uint64_t positions[] = {1, 2};
    table.createMarker("Marker0", 3, 2, positions, "PFI1");
    EXPECT_TRUE(takeMark(*node));
    // Names that differ only in case count as duplicates, and the refused call must not replace
    // the first marker, whose waveform handle is still 3 below.
    EXPECT_EQ(failureOf([&] { table.createMarker("marker0", 3, 0, nullptr, ""); }).code, code(0xBFFA0017));
    EXPECT_EQ(table.findMarker("MARKER0")->second->waveformHandle, 3u);
    table.createMarker("a", 1, 0, nullptr, "");
    // Indexes follow the sorted names, not the order of creation: "a" was added second but comes
    // first. With two markers, index 2 is the first one past the end.
    EXPECT_EQ(table.getMarkerName(0), "a");
    EXPECT_EQ(table.getMarkerName(1), "Marker0");
    const Failure pastEnd = failureOf([&] { table.getMarkerName(2); });
    EXPECT_EQ(pastEnd.code, code(0xBFFA0010));
    EXPECT_NE(pastEnd.data.find("kUsageTypeInvalidValue"), std::string::npos);
    EXPECT_EQ(failureOf([&] { table.removeMarker("b"); }).code, code(0xBFFA0019));
}

TEST_F(MarkerTableTest, PositionsMustFit32Bits) {
    // The highest position that fits is accepted and the next value, 0x100000000, is refused
    // without leaving a marker behind.
    const std::uint64_t highest[] = {0xFFFFFFFF};
    table.createMarker("m", 0, 1, highest, "");
    const std::uint64_t tooHigh[] = {0x100000000};
    EXPECT_EQ(failureOf([&] { table.createMarker("n", 0, 1, tooHigh, ""); }).code, code(0xBFFA913F));
    EXPECT_FALSE(table.containsMarker("n"));
    std::uint64_t read[1] = {};
    // The return value is the number of positions the marker holds, whatever count was asked for.
    // The stored position is 0xFFFFFFFF, so a stray copy would show in the zeroed buffer.
    EXPECT_EQ(table.getMarkerIndexes("m", 0, read), 1u);
    EXPECT_EQ(read[0], 0u) << "a count of 0 copies nothing";
}

// Every position and the count are checked before the marker changes; a count no marker can hold is
// refused before a position is read, so the caller's short buffer is never read past.
TEST_F(MarkerTableTest, ARefusedWriteLeavesTheMarkerAsItWas) {
    const std::uint64_t first[] = {0, 1, 2, 3};
    table.createMarker("m", 0, 4, first, "PFI0");
    takeMark(*node);
    const std::uint64_t mixed[] = {5, 6, 0x200000000};
    // The detail is the decimal number expected in the error data: 0x200000000 is 8589934592 and
    // 2^40 is 1099511627776. For the count 0x80000000, which is 2147483648, the text must name the
    // limit just below it, 2147483647.
    const struct {
        const char* what;
        std::uint64_t count;
        std::int32_t code;
        const char* detail;
    } refusals[] = {
        {"the last position above 32 bits", 3, code(0xBFFA913F), "8589934592"},
        {"a count beyond what a marker holds", std::uint64_t{1} << 40, code(0xBFFA0010), "1099511627776"},
        {"one past the most", 0x80000000, code(0xBFFA0010), "2147483647"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const Failure refused = failureOf([&] { table.setMarkerIndexes("M", refusal.count, mixed); });
        EXPECT_EQ(refused.code, refusal.code);
        EXPECT_NE(refused.data.find(refusal.detail), std::string::npos) << refused.data;
        EXPECT_EQ(table.findMarker("m")->second->indexes, (std::vector<std::uint32_t>{0, 1, 2, 3}));
        EXPECT_FALSE(takeMark(*node));
        // Creation has to apply the same checks as the write and must refuse before the new name
        // enters the table.
        EXPECT_EQ(failureOf([&] { table.createMarker("n", 0, refusal.count, mixed, ""); }).code,
                  refusal.code);
        EXPECT_FALSE(table.containsMarker("n"));
    }
    // Only the first two values are within the count, so the oversized third one does not matter.
    // The write replaces the whole list, taking it from four positions to two.
    table.setMarkerIndexes("m", 2, mixed);
    EXPECT_EQ(table.findMarker("m")->second->indexes, (std::vector<std::uint32_t>{5, 6}));
    EXPECT_TRUE(takeMark(*node));
}

TEST_F(MarkerTableTest, ClearingDestinationsKeepsMarkers) {
    const std::uint64_t positions[] = {4};
    table.createMarker("m", 0, 1, positions, "PFI0");
    table.clearMarkerDestinations();
    EXPECT_EQ(table.findMarker("m")->second->destination, "");
    EXPECT_EQ(table.findMarker("m")->second->indexes, std::vector<std::uint32_t>{4});
}

class SequenceAndScriptTablesTest : public ::testing::Test {
protected:
    std::shared_ptr<midt::DependencyEnabled> waveformNode = makeNode("Wfm table dependency node.");
    std::shared_ptr<midt::DependencyEnabled> sequenceNode = makeNode("Seq table dependency node.");
    std::shared_ptr<midt::DependencyEnabled> scriptNode = makeNode("Script table dependency node.");
    // The waveform table must be declared before the two tables that receive it, because members
    // are constructed in this order.
    WaveformTable waveforms{waveformNode};
    SequenceTable sequences{sequenceNode, waveforms};
    ScriptTable scripts{scriptNode, waveforms};

    // Returning a weak pointer keeps the test from owning the entry, so removing the waveform from
    // its table is not masked by a reference held here.
    std::weak_ptr<WaveformEntry> add(const std::string& name) {
        return waveforms.addWaveformEntry(name, 16)->second;
    }
};

TEST_F(SequenceAndScriptTablesTest, TablesDependOnTheWaveformTable) {
    // Clear the marks left from construction, so that those seen after adding the waveform can
    // only come from that change.
    takeMark(*sequenceNode);
    takeMark(*scriptNode);
    add("w");
    EXPECT_TRUE(takeMark(*sequenceNode));
    EXPECT_TRUE(takeMark(*scriptNode));
}

TEST_F(SequenceAndScriptTablesTest, DeletedWaveformsShowInTheirSteps) {
    const auto a = add("a");
    const auto b = add("b");
    const auto c = add("c");
    sequences.addSequence(3, {a, b, c}, {1, 1, 1}, {}, {});
    sequences.addSequence(2, {b, b}, {1, 1}, {}, {});
    // Waveform b has handle 1 and is used by step 1 of sequence 0 and by both steps of sequence 1.
    waveforms.removeWaveform("b");
    std::vector<std::uint32_t> missing;
    EXPECT_FALSE(sequences.checkSequenceWaveforms(0, missing));
    EXPECT_EQ(missing, std::vector<std::uint32_t>{1});
    std::vector<std::int32_t> using1;
    // The deleted waveform's handle still leads to its sequences, and sequence 1 is listed once
    // although it uses the waveform twice.
    EXPECT_TRUE(sequences.findSequencesUsingWaveform(1, using1));
    EXPECT_EQ(using1, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(failureOf([&] { sequences.checkSequenceWaveforms(9, missing); }).code, code(0xBFFA9178));

    std::int32_t single = 0;
    // A single handle exists only when the table holds exactly one sequence: two sequences fail
    // here, and an empty table fails below.
    EXPECT_FALSE(sequences.getSingleSequenceHandle(single));
    sequences.removeAllSequences();
    EXPECT_FALSE(sequences.getSingleSequenceHandle(single));
    // Handles 0 and 1 are not given out again after the table is emptied, so the next sequence
    // gets 2.
    EXPECT_EQ(sequences.addSequence(1, {a}, {1}, {}, {})->first, 2);
    EXPECT_TRUE(sequences.getSingleSequenceHandle(single));
    EXPECT_EQ(single, 2);
}

TEST_F(SequenceAndScriptTablesTest, FailedScriptRemovalMarksNothing) {
    takeMark(*scriptNode);
    EXPECT_EQ(failureOf([&] { scripts.removeScript("none"); }).code, code(0xBFFA90BD));
    EXPECT_FALSE(takeMark(*scriptNode));
    scripts.addScript("s", std::make_shared<qxwgen::ScriptEntry>());
    EXPECT_TRUE(takeMark(*scriptNode));
}

TEST(FrequencyListTableTest, ChangesMarkTheNode) {
    const auto node = makeNode("Frequency list table dependency node.");
    FrequencyListTable table(node);
    takeMark(*node);
    const auto created = table.create({1e3, 2e3}, {1e-3, 1e-3}, 1);
    EXPECT_TRUE(takeMark(*node));
    EXPECT_EQ(created->second->getFrequencies(), (std::vector<double>{1e3, 2e3}));
    table.remove(created);
    EXPECT_TRUE(takeMark(*node));
    EXPECT_TRUE(table.isEmpty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
