// The driver's public attributes in the IVI engine: what the table registers, and what a failed
// registration leaves behind.
#include "foundation/constants/AttributeIds.h"
#include "iviPlugin/session/IviAttributeTable.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "attributes/table/IviAttributeRows.h"
#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/AttributeCallbacks.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace qxVelmarQXFgenPlugin {
namespace attributeTableTest {

using miivitest::thrownBy;

// Holds IviAttributeTable to the static array kIviAttributeRows by reading back what the engine
// recorded. The table's constructor registers the rows and its destructor deletes them, so the
// scope of each table decides what the engine holds when a test looks. The fixture builds the
// channel and capability tables first, because rows are registered against them. Two tests inject
// engine faults to follow the clean-up of a half-built table and of a failing deletion. The last
// test needs no engine, only the lookup by identifier.
ViInt32 engineTypeOf(IviAttributeType type) {
    switch (type) {
        case IviAttributeType::kViBoolean:
            return IVI_VAL_BOOLEAN;
        case IviAttributeType::kViInt32:
            return IVI_VAL_INT32;
        case IviAttributeType::kViInt64:
            return IVI_VAL_INT64;
        case IviAttributeType::kViReal64:
            return IVI_VAL_REAL64;
        case IviAttributeType::kViString:
            return IVI_VAL_STRING;
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new type is left out of the switch.
    return -1;
}

// An engine session with the tables the rows are registered on.
class IviAttributeTableTest : public ::testing::Test {
protected:
    // The capability names must match those the rows carry; the instance names after them are not
    // looked at in these tests. EXPECT is used because a fatal ASSERT cannot stand in a
    // constructor.
    IviAttributeTableTest() {
        EXPECT_EQ(Ivi_BuildChannelTable(vi, "0,1", VI_FALSE, VI_NULL), VI_SUCCESS);
        EXPECT_EQ(Ivi_BuildRepCapTable(vi, "ScriptTriggers", "ScriptTrigger0,ScriptTrigger1"), VI_SUCCESS);
        EXPECT_EQ(Ivi_BuildRepCapTable(vi, "MarkerEvents", "Marker0,Marker1"), VI_SUCCESS);
        EXPECT_EQ(Ivi_BuildRepCapTable(vi, "PowerEnableTerminal", "PFI1"), VI_SUCCESS);
    }

    // Declared before the wrapper, which is built from it and so is also destroyed first.
    ivitest::EngineSession vi;
    miivi::IviWrapper ivi{vi};
};

TEST_F(IviAttributeTableTest, EveryRowIsResetByTheDriverNotToTheRegisteredDefault) {
    IviAttributeTable table(ivi);
    for (const IviAttributeRow& row : kIviAttributeRows) {
        ViAddr reset = nullptr;
        EXPECT_EQ(Ivi_GetAttrCallback(vi, row.id, IVI_VAL_RESET_CALLBACK, &reset), VI_SUCCESS);
        // The engine hands the callback back as an untyped address, so the function is cast for
        // the comparison; all rows share this one.
        EXPECT_EQ(reset, reinterpret_cast<ViAddr>(&resetCallback)) << row.name;
    }
}

TEST_F(IviAttributeTableTest, RegistersEveryRowOnceWithItsNameTypeFlagsTableAndBothCallbacks) {
    // Copies of the engine's records, kept outside the inner scope because the engine's own list
    // is empty once the table is destroyed.
    std::map<ViAttr, ivitesting::AddedAttribute> byId;
    {
        IviAttributeTable table(ivi);
        // emplace answers false for an identifier already present, so an attribute registered
        // twice fails here.
        for (const auto& added : ivitesting::addedAttributes(vi))
            EXPECT_TRUE(byId.emplace(added.id, added).second) << added.id;
        EXPECT_EQ(table.size(), 220u);
    }
    ASSERT_EQ(byId.size(), 220u);
    std::map<std::string, int> repeated;
    for (const IviAttributeRow& row : kIviAttributeRows) {
        SCOPED_TRACE(row.name);
        const ivitesting::AddedAttribute& added = byId.at(row.id);
        EXPECT_EQ(added.name, row.name);
        EXPECT_EQ(added.type, engineTypeOf(row.type));
        EXPECT_EQ(added.flags, row.flags);
        EXPECT_TRUE(added.hasReadCallback);
        EXPECT_TRUE(added.hasWriteCallback) << "also the rows the application may not write";
        // A named capability decides the table; without one, the multi-channel flag means
        // "Channel", and a session-wide row has an empty name.
        const std::string expectedTable = row.repeatedCapability
                                              ? row.repeatedCapability
                                              : (row.flags & IVI_VAL_MULTI_CHANNEL ? "Channel" : "");
        EXPECT_EQ(added.repCapName, expectedTable);
        if (row.repeatedCapability)
            ++repeated[row.repeatedCapability];
    }
    // The map iterates in key order, hence the alphabetical list. 18 + 1 + 6 gives 25 rows with a
    // capability, leaving 195 of the 220 without one.
    EXPECT_THAT(repeated, ::testing::ElementsAre(::testing::Pair("MarkerEvents", 18),
                                                 ::testing::Pair("PowerEnableTerminal", 1),
                                                 ::testing::Pair("ScriptTriggers", 6)));
    EXPECT_TRUE(ivitesting::addedAttributes(vi).empty()) << "the destroyed table deleted every row";
}

TEST_F(IviAttributeTableTest, TheRowsFollowTheListedFlagWordsAndTypes) {
    std::map<std::uint32_t, int> flagWords;
    std::map<IviAttributeType, int> types;
    std::set<std::uint32_t> ids;
    for (const IviAttributeRow& row : kIviAttributeRows) {
        ++flagWords[row.flags];
        ++types[row.type];
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        // Rows with a capability must all have this one flag word, so those 25 rows are part of
        // the 92 counted for it below.
        if (row.repeatedCapability) {
            EXPECT_EQ(row.flags, 0xC4A0u) << row.name;
        }
    }
    // The flag counts add up to 220 (92 + 20 + 93 + 6 + 9), as do the type counts below; a new row
    // changes one number in each, and the totals in the test above.
    EXPECT_EQ(flagWords, (std::map<std::uint32_t, int>{
                             {0xC4A0, 92}, {0xC4B0, 20}, {0xC0A0, 93}, {0xC0B0, 6}, {0x0001, 9}}));
    EXPECT_EQ(types, (std::map<IviAttributeType, int>{{IviAttributeType::kViBoolean, 21},
                                                      {IviAttributeType::kViInt32, 113},
                                                      {IviAttributeType::kViInt64, 3},
                                                      {IviAttributeType::kViReal64, 56},
                                                      {IviAttributeType::kViString, 27}}));
}

TEST_F(IviAttributeTableTest, AFailedRowLeavesNoRowRegisteredAndDeletesTheEarlierOnesInReverse) {
    // Row 72, the first repeated text attribute, is the first registration of its engine function.
    constexpr ViStatus kRefused = static_cast<ViStatus>(0xBFFA0099);
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_AddRepeatedAttributeViString", kRefused);
    ivitesting::ScopedCallLog log;
    // The constructor throws, so the table's destructor never runs and construction itself has to
    // take back the rows already added. The log is opened before it to catch those deletions.
    EXPECT_EQ(thrownBy([&] { IviAttributeTable table(ivi); }).code(), kRefused);
    EXPECT_TRUE(ivitesting::addedAttributes(vi).empty());

    std::vector<ViAttr> deleted;
    for (const auto& record : log.records()) {
        if (record.function == "Ivi_DeleteAttribute")
            deleted.push_back(record.attributeId);
    }
    std::vector<ViAttr> expected;
    // The test compares before it decrements, so the body sees indices 70 down to 0; index 71, the
    // refused row 72, is left out.
    for (std::size_t row = 71; row-- > 0;)
        expected.push_back(kIviAttributeRows[row].id);
    EXPECT_EQ(deleted, expected) << "rows 71 down to 1; the failed row is not deleted";
}

TEST_F(IviAttributeTableTest, AFailingDeletionIsDroppedAndTheOtherRowsAreStillDeleted) {
    // Held by pointer so that the table is built before the fault is set and destroyed while it is
    // in force. The fault hits a single deletion, as the one remaining row shows.
    auto table = std::make_unique<IviAttributeTable>(ivi);
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_DeleteAttribute", static_cast<ViStatus>(0xBFFA0099));
    table.reset();
    EXPECT_EQ(ivitesting::addedAttributes(vi).size(), 1u) << "only the row whose deletion failed";
}

TEST(IviAttributeRows, EveryRowIsFoundByItsIdentifierAndNothingElse) {
    // Comparing addresses shows that the lookup answers the array's own entry, not a copy.
    for (const IviAttributeRow& row : kIviAttributeRows)
        EXPECT_EQ(findIviAttributeRow(row.id), &row) << row.id;
    // An unknown identifier gives null rather than an exception. One of these has a named constant
    // and still no row, so a constant alone does not make an attribute public.
    for (std::uint32_t id : {0u, 1100002u, 1100004u, 1150000u, attributeId::kInternalLockstepDelay, 1250000u,
                             1250707u, 1050005u})
        EXPECT_EQ(findIviAttributeRow(id), nullptr) << id;
}

}  // namespace attributeTableTest
}  // namespace qxVelmarQXFgenPlugin
