/*
 * Checks how a waveform table hands out names and handles, keeps its lookups by name and by handle
 * in step, and marks its dependency node. Each test works on a fresh table tied to one node, so
 * handles start at 0. Entries are reached by name, ignoring case, or by handle, and both ways must
 * agree after additions, removals, take-outs and swaps. The node's mark stays set until it is
 * resolved, so the tests on marks resolve it between steps.
 */
#include "hardware/components/engine/WaveformTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A waveform added with an empty name gets this prefix and a decimal number, which starts at the
// next handle and moves past names already in use.
const std::string kPrefix = "cef2f2637054ceca09186954adb08ad";

class WaveformTableTest : public ::testing::Test {
protected:
    // Whether the table marked its node since the last call.
    bool takeMark() {
        // The mark has to be read before resolve(), which clears it; clearing it here makes the
        // next call report later changes only.
        const bool marked = node->getDependency().isResolveRequired();
        node->resolve();
        return marked;
    }

    std::uint32_t handleOf(const std::string& name) {
        return table.findWaveformEntry(name)->second->getHandle();
    }

    std::shared_ptr<midt::DependencyEnabled> node =
        std::make_shared<midt::DependencyEnabled>("Wfm table dependency node.");
    WaveformTable table{node};
};

TEST_F(WaveformTableTest, NamesAreUniqueIgnoringCase) {
    table.addWaveform("wave", 100);
    qxerr::Status caught;
    qxtest::expectThrows([&] { table.addWaveform("Wave", 200); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA90C7));
    EXPECT_EQ(qxtest::errorConstantOf(caught), "qxzyl::kErrorWaveformPreviouslyAllocated");
    // The error carries the name as the refused caller spelled it, not the spelling already in the
    // table.
    EXPECT_NE(qxtest::orderedDataOf(caught).find("\"kUsageTypeWaveformName\",\"value\":\"Wave\""),
              std::string::npos);
    EXPECT_EQ(table.getWaveformCount(), 1u);
    EXPECT_EQ(table.findWaveform("WAVE").length, 100u);
    // The refused addition used up no handle: "wave" holds 0, so the next entry gets 1.
    EXPECT_EQ(table.addWaveformEntry("other", 4)->second->getHandle(), 1u);
}

TEST_F(WaveformTableTest, NewEntriesTakeHandlesInOrderAndStartOverWhenEmptied) {
    const qxwgen::WaveformMetaData& first = table.addWaveform("first", 64);
    EXPECT_EQ(first.name, "first");
    EXPECT_EQ(first.length, 64u);
    EXPECT_EQ(first.address, 0u);
    EXPECT_EQ(first.writePosition, 0u);
    table.addWaveform("second", 64);
    table.removeWaveform("first");
    // Handles 0 and 1 went to "first" and "second". Removing "first" does not free 0 for the next
    // entry, so the unnamed one takes 2, in its name as well as its handle.
    EXPECT_EQ(table.addWaveform("", 8).name, kPrefix + "2");
    EXPECT_EQ(handleOf(kPrefix + "2"), 2u);

    table.removeAllWaveforms();
    EXPECT_EQ(table.getWaveformCount(), 0u);
    const std::string generated = table.generateUniqueName();
    // Emptying the table sets the next handle back to 0; generating a name adds no entry, so the
    // following addition still takes handle 0.
    EXPECT_EQ(generated, kPrefix + "0");
    table.addWaveformEntry(generated, 8);
    EXPECT_EQ(handleOf(generated), 0u);
}

TEST_F(WaveformTableTest, GeneratedNameSkipsNamesTakenByTheUser) {
    for (int i = 0; i < 5; ++i)
        table.addWaveform("w" + std::to_string(i), 4);
    // w0 to w4 hold handles 0 to 4, so these two take 5 and 6 whatever number their names end in.
    table.addWaveform(kPrefix + "5", 4);
    table.addWaveform(kPrefix + "7", 4);
    table.removeWaveform("w0");
    // nextHandle is now 7; the user took the prefix with 7.
    EXPECT_EQ(table.generateUniqueName(), kPrefix + "8");
    table.removeWaveform(kPrefix + "7");
    // The search starts at the next handle each time, so 7 is offered as soon as its name is free,
    // although 8 was returned before.
    EXPECT_EQ(table.generateUniqueName(), kPrefix + "7");
    EXPECT_EQ(table.getWaveformCount(), 5u);
}

TEST_F(WaveformTableTest, UserWaveformNamedLikeTheNextHandleIsSkipped) {
    for (int i = 0; i < 4; ++i)
        table.addWaveform("w" + std::to_string(i), 4);
    table.addWaveform(kPrefix + "5", 4);  // takes handle 4; nextHandle becomes 5
    // The number in a generated name is a free suffix and may run ahead of the handle: here the
    // name ends in 6 while the next handle is 5.
    EXPECT_EQ(table.generateUniqueName(), kPrefix + "6");
}

TEST_F(WaveformTableTest, UnknownNamesAndHandlesAreNotFound) {
    table.addWaveform("known", 4);
    for (auto lookup : std::vector<std::function<void()>>{
             [&] { table.findWaveform("missing"); },
             [&] { std::as_const(table).findWaveform("missing"); },
             [&] { table.findWaveformReference("missing"); },
             [&] { table.findWaveformEntry("missing"); },
         }) {
        qxerr::Status caught;
        qxtest::expectThrows(lookup, caught);
        EXPECT_EQ(caught.code, qxtest::kErrorSpecifiedWaveformNotFound);
        EXPECT_EQ(qxtest::errorConstantOf(caught), "qxwgen_errors::kErrorSpecifiedWaveformNotFound");
        EXPECT_NE(qxtest::orderedDataOf(caught).find("\"value\":\"missing\""), std::string::npos);
    }
    qxerr::Status caught;
    qxtest::expectThrows([&] { table.findWaveformEntryByHandle(7); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorSpecifiedWaveformNotFound);
    // A handle is reported as a bare number, a name as a quoted string; the comma in the pattern
    // keeps 7 from matching 70.
    EXPECT_NE(qxtest::orderedDataOf(caught).find("\"value\":7,"), std::string::npos) << "the handle named";
    EXPECT_EQ(table.findWaveformEntryByHandle(0)->first, "known");
    EXPECT_TRUE(table.containsHandle(0));
    EXPECT_FALSE(table.containsHandle(1));
}

// The driver looks up a waveform made without a name by the name it made for it: once that waveform is gone,
// the refusal names the handle its caller made it with, never the made name.
TEST_F(WaveformTableTest, AGoneWaveformMadeWithoutANameIsNamedByItsHandle) {
    table.addWaveform("first", 4);
    // Copied, because the returned metadata belongs to an entry that the next line removes.
    const std::string generated = table.addWaveform("", 4).name;
    table.removeWaveform(generated);
    qxerr::Status caught;
    qxtest::expectThrows([&] { table.findWaveform(generated); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorSpecifiedWaveformNotFound);
    const std::string data = qxtest::orderedDataOf(caught);
    EXPECT_NE(data.find("\"value\":1,"), std::string::npos) << data;
    EXPECT_EQ(data.find(generated), std::string::npos) << data;
}

TEST_F(WaveformTableTest, AWaveformIsMadeUnderAHandleAheadWithoutTakingTheHandlesBetween) {
    table.addWaveform("first", 100);
    std::vector<std::uint32_t> skips;
    // Records each skip and passes it on, to show that the helper jumps to the handle in one step.
    const auto skipTo = [&](std::uint32_t handle) {
        skips.push_back(handle);
        table.skipHandlesTo(handle);
    };
    const std::string made = allocateUnderHandle(
        table, 4000000, skipTo, [&](const std::string& name) { table.addWaveform(name, 100); });
    EXPECT_EQ(skips, std::vector<std::uint32_t>{4000000});
    EXPECT_EQ(handleOf(made), 4000000u);
    EXPECT_EQ(table.getWaveformCount(), 2u) << "no waveform under the handles between";
    EXPECT_FALSE(table.containsHandle(1));

    qxerr::Status caught;
    qxtest::expectThrows([&] { table.skipHandlesTo(4000000); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA9178)) << "a handle already handed out";
    EXPECT_EQ(table.getWaveformCount(), 2u);
}

// The handles handed out and those taken back under their number follow the one limit: past it, the
// first free handle from 0 on; with none free, the memory is refused.
TEST_F(WaveformTableTest, HandlesStayBelowTheLimitThatAcceptsThem) {
    // The limit is exclusive: with 4, handles 0 to 3 are the whole supply.
    table.setHandleLimit(4);
    EXPECT_TRUE(table.acceptsHandle(3));
    EXPECT_FALSE(table.acceptsHandle(4));
    qxerr::Status caught;
    qxtest::expectThrows([&] { table.skipHandlesTo(4); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA9178)) << "a handle past the limit";
    table.addWaveform("low", 4);
    // Skipping leaves 1 and 2 free, so there is something to find once the highest handle is used.
    table.skipHandlesTo(3);
    table.addWaveform("highest", 4);
    EXPECT_EQ(handleOf("highest"), 3u);
    // 3 was the last handle below the limit, so the search starts over at 0.
    table.addWaveform("wrapped", 4);
    EXPECT_EQ(handleOf("wrapped"), 1u) << "0 is taken";
    table.addWaveform("next", 4);
    EXPECT_EQ(handleOf("next"), 2u);
    qxerr::Status full;
    qxtest::expectThrows([&] { table.addWaveform("none left", 4); }, full);
    EXPECT_EQ(full.code, static_cast<std::int32_t>(0xBFFA82A4));
    EXPECT_EQ(table.getWaveformCount(), 4u);
    table.removeWaveform("wrapped");
    // Removal frees handle 1, now the only free one below the limit, so it is handed out again.
    table.addWaveform("again", 4);
    EXPECT_EQ(handleOf("again"), 1u);
}

TEST_F(WaveformTableTest, AnEntryTakenOutComesBackUnderItsNameAndHandle) {
    table.addWaveform("kept", 4);
    table.addWaveform("taken", 8);
    const std::shared_ptr<WaveformEntry> entry = table.findWaveformEntry("taken")->second;
    takeMark();
    WaveformTableImpl::TakenEntry taken = table.takeEntry(table.findWaveformEntry("taken"));
    EXPECT_TRUE(takeMark());
    EXPECT_FALSE(table.containsWaveform("taken"));
    EXPECT_FALSE(table.containsHandle(1));
    table.putBack(std::move(taken));
    EXPECT_TRUE(takeMark());
    EXPECT_EQ(table.findWaveformEntryByHandle(1)->second, entry);
    EXPECT_EQ(table.findWaveformEntry("TAKEN")->second, entry);
    // Putting back leaves the next handle where it was: 0 and 1 are held, 2 follows.
    table.addWaveform("new", 4);
    EXPECT_EQ(handleOf("new"), 2u);
}

// Every way out of the table takes the handle with it; a refused addition leaves no handle behind.
TEST_F(WaveformTableTest, HandlesFollowAdditionsAndEveryRemoval) {
    for (int i = 0; i < 4; ++i)
        table.addWaveform("w" + std::to_string(i), 4);
    table.removeWaveform("W1");
    table.removeWaveformEntry(table.findWaveformEntryByHandle(2));
    table.removeWaveform("absent");
    qxerr::Status caught;
    qxtest::expectThrows([&] { table.addWaveform("w0", 4); }, caught);
    EXPECT_FALSE(table.containsHandle(1));
    EXPECT_FALSE(table.containsHandle(2));
    EXPECT_FALSE(table.containsHandle(4)) << "the refused addition";
    EXPECT_EQ(table.findWaveformEntryByHandle(3)->first, "w3");
    // The name is free again but its old handle 1 is not reused; the next handle is 4 because the
    // refused "w0" did not take it.
    EXPECT_EQ(table.addWaveformEntry("w1", 4)->second->getHandle(), 4u);
    EXPECT_EQ(table.findWaveformEntryByHandle(4)->first, "w1");

    table.removeAllWaveforms();
    EXPECT_FALSE(table.containsHandle(0));
    table.addWaveform("again", 4);
    EXPECT_EQ(table.findWaveformEntryByHandle(0)->first, "again");
}

// A removed waveform's handle is known as removed until a waveform takes it again; a handle never handed
// out, one skipped, or a refused addition's, is not.
TEST_F(WaveformTableTest, RemovedHandlesAreKnownUntilHandedOutAgain) {
    for (int i = 0; i < 3; ++i)
        table.addWaveform("w" + std::to_string(i), 4);
    table.removeWaveform("w0");
    table.removeWaveformEntry(table.findWaveformEntryByHandle(1));
    qxerr::Status caught;
    qxtest::expectThrows([&] { table.addWaveform("w2", 4); }, caught);
    // Moves the next handle from 3 to 5, so 3 and 4 were never held by a waveform.
    table.skipHandlesTo(5);
    EXPECT_TRUE(table.wasRemoved(0));
    EXPECT_TRUE(table.wasRemoved(1));
    EXPECT_FALSE(table.wasRemoved(2)) << "still there";
    EXPECT_FALSE(table.wasRemoved(3)) << "the refused addition";
    EXPECT_FALSE(table.wasRemoved(4)) << "skipped";

    table.removeAllWaveforms();
    EXPECT_TRUE(table.wasRemoved(2));
    // The emptied table counts from 0 again, so this takes back handle 0 and leaves 1 and 2 as
    // removed.
    table.addWaveform("again", 4);
    EXPECT_FALSE(table.wasRemoved(0)) << "handed out again";
    EXPECT_TRUE(table.wasRemoved(1));

    // The first swap leaves the table with the empty contents of `aside`; the second brings
    // entries and removals back.
    WaveformTableImpl aside;
    table.swapEntries(aside);
    EXPECT_FALSE(table.wasRemoved(1)) << "the removals go with the entries";
    table.swapEntries(aside);
    EXPECT_TRUE(table.wasRemoved(1));
}

TEST_F(WaveformTableTest, ReferencesExpireWithTheirEntry) {
    table.addWaveform("wave", 4);
    const std::weak_ptr<qxwgen::WaveformMetaData> reference = table.findWaveformReference("WAVE");
    // The lookup returns the entry's own metadata, so the write shows through the weak reference
    // taken before it.
    table.findWaveform("wave").address = 4096;
    EXPECT_EQ(reference.lock()->address, 4096u);
    table.removeWaveform("wave");
    EXPECT_TRUE(reference.expired());
}

TEST_F(WaveformTableTest, SingleUnnamedWaveform) {
    std::uint32_t handle = 99;
    EXPECT_FALSE(table.getSingleUnnamedWaveformHandle(handle));
    // Entries named by the user do not count. Exactly one entry without a user's name gives an
    // answer; none or two of them do not.
    table.addWaveformEntry("named", 4)->second->setNamedByUser(true);
    table.addWaveformEntry("", 4);
    EXPECT_TRUE(table.getSingleUnnamedWaveformHandle(handle));
    EXPECT_EQ(handle, 1u);
    table.addWaveformEntry("", 4);
    EXPECT_FALSE(table.getSingleUnnamedWaveformHandle(handle));
}

TEST_F(WaveformTableTest, EntriesIterateInCaseInsensitiveOrder) {
    // "Alpha" comes before "ALPHA2" as the shorter of two names alike without case; a plain byte
    // order would put "ALPHA2" first, since 'L' sorts before 'l'.
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"})
        table.addWaveformEntry(name, 4);
    std::vector<std::string> names;
    for (auto it = table.beginEntries(); it != table.endEntries(); ++it)
        names.push_back(it->first);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));

    const auto entry = table.findWaveformEntry("beta")->second;
    EXPECT_EQ(entry->getCreationRecord(), (WaveformCreationRecord{"", "", -1, 0}));
    EXPECT_EQ(entry->getSparseMarkerName(), "");
    EXPECT_FALSE(entry->wasNamedByUser());
}

TEST_F(WaveformTableTest, EveryChangeMarksTheDependencyNode) {
    EXPECT_EQ(table.getDependencyNode(), node);
    takeMark();  // a new node starts marked
    table.addWaveform("a", 4);
    EXPECT_TRUE(takeMark());
    table.addWaveformEntry("b", 4);
    EXPECT_TRUE(takeMark());
    // Lookups and name generation change nothing, and neither does the refused addition below.
    table.findWaveform("a");
    table.generateUniqueName();
    EXPECT_FALSE(takeMark());
    EXPECT_THROW(table.addWaveform("A", 4), qxerr::Exception);
    EXPECT_FALSE(takeMark());
    // Removing marks the node even when no such name was there.
    table.removeWaveform("absent");
    EXPECT_TRUE(takeMark());
    table.removeWaveformEntry(table.findWaveformEntry("b"));
    EXPECT_TRUE(takeMark());
    table.removeAllWaveforms();
    EXPECT_TRUE(takeMark());
}

TEST(MakeWaveformTableTest, BuildsATableOnTheNode) {
    const auto node = std::make_shared<midt::DependencyEnabled>("Wfm table dependency node.");
    const auto table = makeWaveformTable(node);
    table->addWaveform("w", 4);
    EXPECT_TRUE(table->containsWaveform("W"));
    EXPECT_EQ(table->getDependencyNode(), node);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
