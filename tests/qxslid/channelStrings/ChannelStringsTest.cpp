// Channel strings: the parser against channel and repeated-capability tables, and the expansion helpers.
#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "qxslid/channelStrings/ChanCapInfo.h"
#include "qxslid/channelStrings/ChannelParser.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "qxslid/channelStrings/RepCapInfo.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxslid {
namespace {

using miivitest::thrownBy;
using qxVelmarQXFgenPlugin::ChanCapInfo;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Positions = std::vector<std::uint32_t>;

// Because this returns a value, the status check is an EXPECT: an ASSERT compiles only in a
// function returning void, so a failed build is reported and the table is still handed back. In
// the default list each name's digit is also its position.
RepCapInfo markerTable(const char* list = "Marker0,Marker1,Marker2,Marker3") {
    qxerr::Status status;
    RepCapInfo table(list, status);
    EXPECT_EQ(status.code, 0);
    return table;
}

// One text and its expected outcome. `onMarkers` picks the marker table over the two-channel one,
// and `positions` counts only when `code` is 0.
struct ParseCase {
    const char* text;
    bool onMarkers;
    std::int32_t code;
    Positions positions;
};

// Ranges include both ends and may run downwards: "Marker3:marker1" gives 3, 2, 1. Duplicates are
// judged after ranges are expanded and case is ignored, so "0-1,1" is refused as 0, 1, 1. One
// trailing comma is accepted, a second is malformed.
TEST(ChannelParser, ParsesListsRangesAndRefusesMalformedOnes) {
    const ChanCapInfo channels(std::vector<std::int32_t>{0, 1});
    const RepCapInfo markers = markerTable();
    const ParseCase cases[] = {
        {"1", false, 0, {1}},
        {"0-1", false, 0, {0, 1}},
        {"0:1", false, 0, {0, 1}},
        {" 0 - 1 ", false, 0, {0, 1}},
        {"0,1,", false, 0, {0, 1}},
        {"\t1 ,\n0", false, 0, {1, 0}},
        {"1-0", false, 0, {1, 0}},
        {"", false, 0, {}},
        {"  ", false, 0, {}},
        {"0,0", false, qxtest::kIviDuplicateChannelString, {}},
        {"0-1,1", false, qxtest::kIviDuplicateChannelString, {}},
        {"2", false, qxtest::kIviUnknownChannelName, {}},
        {"a", false, qxtest::kIviUnknownChannelName, {}},
        {"0-2", false, qxtest::kIviUnknownChannelName, {}},
        {"0 1", false, qxtest::kIviBadChannelName, {}},
        {"0,,1", false, qxtest::kIviBadChannelName, {}},
        {",0", false, qxtest::kIviBadChannelName, {}},
        {"-1", false, qxtest::kIviBadChannelName, {}},
        {"0-", false, qxtest::kIviBadChannelName, {}},
        {"0,1,,", false, qxtest::kIviBadChannelName, {}},
        {"0;1", false, qxtest::kIviBadChannelName, {}},
        {"0\xC2\xA0", false, qxtest::kIviBadChannelName, {}},
        {"marker2", true, 0, {2}},
        {"MARKER0-Marker2", true, 0, {0, 1, 2}},
        {"Marker3:marker1", true, 0, {3, 2, 1}},
        {"Marker4", true, qxtest::kIviUnknownChannelName, {}},
        {"Marker0,marker0", true, qxtest::kIviDuplicateChannelString, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The two tables differ in type, so one branch is cast to the base they share; without the
        // cast the conditional has no common type.
        ChannelParser parser(c.onMarkers ? static_cast<const iRepCapInfo&>(markers) : channels);
        // A fresh status for each case, since parse keeps an error it is given and one refusal
        // would otherwise carry over into the cases after it.
        qxerr::Status status;
        parser.parse(c.text, status);
        EXPECT_EQ(status.code, c.code);
        if (c.code == 0)
            EXPECT_EQ(parser.indices(), c.positions);
        else
            EXPECT_THAT(status.detailText(), HasSubstr("zylator_qxFgen"));
    }
}

TEST(ChannelParser, KeepsAnEarlierErrorAndClearsOnANullText) {
    const ChanCapInfo channels(2u);
    ChannelParser parser(channels);
    qxerr::Status status;
    // Fills the indices first, so that finding them empty after the null text proves they were
    // cleared.
    parser.parse("0,1", status);
    parser.parse(nullptr, status);
    EXPECT_TRUE(parser.indices().empty());

    qxerr::Status failed;
    qxerr::Status::setCode(failed, qxtest::kIviDuplicateChannelString);
    parser.parse("1", failed);
    EXPECT_EQ(failed.code, qxtest::kIviDuplicateChannelString);
    // The null text had already emptied the indices, so this shows that "1" was not added under
    // the earlier error.
    EXPECT_TRUE(parser.indices().empty());
}

// The parser itself yields no positions for a blank text; it is these helpers that widen blank or
// null to every channel.
TEST(ChannelStrings, BlankTextsStandForTheWholeTable) {
    ChanCapInfo table(2u);
    ChannelStringContext context(table);
    EXPECT_THAT(getChannelNumbers(context, ""), ElementsAre(0u, 1u));
    EXPECT_THAT(getChannelNumbers(context, " \t"), ElementsAre(0u, 1u));
    EXPECT_THAT(getChannelNumbers(context, nullptr), ElementsAre(0u, 1u));
    EXPECT_THAT(getChannelNames(&table, ""), ElementsAre("0", "1"));
    EXPECT_THAT(getChannelNames(&table, "1"), ElementsAre("1"));
    // Without a table the answer is one empty name, whereas a table that failed to build, below,
    // gives an empty list.
    EXPECT_THAT(getChannelNames(nullptr, "0"), ElementsAre(""));

    qxerr::Status status;
    qxerr::Status::setCode(status, qxtest::kIviDuplicateChannelString);
    const RepCapInfo unbuilt("Marker0", status);
    EXPECT_TRUE(getChannelNames(&unbuilt, "").empty());
    const RepCapInfo markers = markerTable();
    EXPECT_THAT(getChannelNames(&markers, " "), ElementsAre("Marker0", "Marker1", "Marker2", "Marker3"));
}

// The single name answered without a parse is the name the full expansion gives; anything else is left
// to the expansion (and its errors).
TEST(ChannelStrings, ASingleNameIsTheTablesNameWhereTheExpansionGivesOnlyIt) {
    const RepCapInfo markers = markerTable();
    for (const char* text : {"Marker2", "mARKER2"}) {
        // Must stop the test on null, because the next line builds a string from the pointer.
        ASSERT_NE(singleChannelName(markers, text), nullptr) << text;
        EXPECT_EQ(std::vector<std::string>{singleChannelName(markers, text)},
                  getChannelNames(&markers, text));
    }
    // Null here does not mean the name is unknown: blanks and a trailing comma are fine for the
    // parser, but they rule out the direct lookup.
    for (const char* text : {"", " Marker2", "Marker2,", "Marker0-Marker1", "Marker9", "Marker2 "})
        EXPECT_EQ(singleChannelName(markers, text), nullptr) << '"' << text << '"';
    EXPECT_EQ(singleChannelName(markers, nullptr), nullptr);
}

TEST(ChannelStrings, ChannelNumbersAreNotTablePositions) {
    // Channel 1 alone sits at position 0, so a helper that returned positions would answer 0
    // instead of 1. Likewise "0" is refused, although 0 is a valid position.
    ChanCapInfo table(std::vector<std::int32_t>{1});
    ChannelStringContext context(table);
    EXPECT_EQ(table.indexOf("1"), 0u);
    EXPECT_THAT(getChannelNumbers(context, "1"), ElementsAre(1u));
    // An empty text is enough here because the whole table is a single channel.
    EXPECT_EQ(qxVelmarQXFgenPlugin::parseSingleChannel(context, ""), 1u);
    EXPECT_EQ(thrownBy([&] { getChannelNumbers(context, "0"); }).code(), qxtest::kIviUnknownChannelName);
}

TEST(ChannelStrings, ASingleChannelMustBeNamedOnATwoChannelTable) {
    ChanCapInfo table(2u);
    ChannelStringContext context(table);
    EXPECT_EQ(qxVelmarQXFgenPlugin::parseSingleChannel(context, " 1 "), 1u);
    // Empty stands for both channels here, so no single one can be chosen.
    const qxerr::Exception none = thrownBy([&] { qxVelmarQXFgenPlugin::parseSingleChannel(context, ""); });
    EXPECT_EQ(none.code(), qxtest::kIviBadChannelName);
    EXPECT_THAT(
        none.status().detailText(),
        HasSubstr(R"({"type":"usage","usage":"kUsageTypeChannelName","value":"","value_type":"string"})"));
    // The code appears in the text as an unevaluated sum, which works out to -1074134956.
    EXPECT_THAT(none.status().detailText(), HasSubstr("(((-2147483647L-1) + 0x3FFA0000L) + 0x54)"));
    EXPECT_EQ(thrownBy([&] { qxVelmarQXFgenPlugin::parseSingleChannel(context, "0,1"); }).code(),
              qxtest::kIviBadChannelName);
    // The repeat is refused as a duplicate before the number of channels matters, hence a
    // different code from "0,1".
    EXPECT_EQ(thrownBy([&] { qxVelmarQXFgenPlugin::parseSingleChannel(context, "0,0"); }).code(),
              qxtest::kIviDuplicateChannelString);
}

// A blank alone separates names, and a blank next to a comma adds no empty name. The joined list
// comes back with plain commas.
TEST(RepCapInfo, SplitsAtBlanksAndCommasAndLooksUpIgnoringCase) {
    const RepCapInfo table = markerTable("Marker0, Marker1 ,Marker2 Marker3");
    EXPECT_STREQ(table.allNames(), "Marker0,Marker1,Marker2,Marker3");
    EXPECT_EQ(table.count(), 4);
    EXPECT_EQ(table.indexOf("mARKER3"), 3u);
    // A lookup needs the whole name; a common prefix matches nothing.
    EXPECT_EQ(table.indexOf("Marker"), iRepCapInfo::kNotFound);
    EXPECT_STREQ(table.nameAt(1), "Marker1");
    EXPECT_STREQ(table.nameAt(4), "");

    // Names that differ only in case are both kept, and the lookup answers with the first
    // position.
    const RepCapInfo twice = markerTable("AUX0,aux0");
    EXPECT_EQ(twice.count(), 2);
    EXPECT_EQ(twice.indexOf("AUX0"), 0u);

    const RepCapInfo empty = markerTable("");
    EXPECT_EQ(empty.count(), 0);
    EXPECT_STREQ(empty.allNames(), "");
}

// A count of -1 tells a table that failed to build from an empty one, which counts 0. Its texts
// are empty strings, not null.
TEST(RepCapInfo, ATableBuiltUnderAnErrorAnswersNothing) {
    qxerr::Status status;
    qxerr::Status::setCode(status, qxtest::kIviDuplicateChannelString);
    const RepCapInfo table("AUX0", status);
    EXPECT_EQ(table.count(), -1);
    EXPECT_EQ(table.indexOf("AUX0"), iRepCapInfo::kNotFound);
    EXPECT_STREQ(table.nameAt(0), "");
    EXPECT_STREQ(table.allNames(), "");
}

TEST(ChanCapInfo, SetChannelsRenamesTheTableInPlace) {
    ChanCapInfo table(std::vector<std::int32_t>{0, 1});
    // Taken before the change on purpose: setChannels must update this same vector, so that a
    // reference held by a caller sees the new channels.
    const std::vector<std::int32_t>& live = table.channelIndices();
    EXPECT_STREQ(table.allNames(), "0,1");
    table.setChannels({1});
    EXPECT_THAT(live, ElementsAre(1));
    EXPECT_STREQ(table.allNames(), "1");
    EXPECT_EQ(table.indexOf("0"), iRepCapInfo::kNotFound);
    EXPECT_EQ(ChanCapInfo(0u).count(), 0);
    EXPECT_STREQ(ChanCapInfo(0u).allNames(), "");
}

}  // namespace
}  // namespace qxslid
