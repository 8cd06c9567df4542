/*
 * Guards the constant tables against accidental edits: their sizes, their order, and the agreement
 * between tables that hold the same names in different forms. Name lookups are tried in changed
 * case, and index-based tables are sampled at chosen positions. The product code tests run each
 * model row through all four lookups, by id and by name, and then try inputs that must find
 * nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/constants/ClockSourceNames.h"
#include "foundation/constants/DeviceConfigurationKeys.h"
#include "foundation/constants/ProductCodes.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/constants/ScriptKeywords.h"
#include "foundation/constants/TerminalNames.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The comma goes in only once the text is non-empty, so there is none at the front, and an empty
// list gives an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

TEST(ConstantTablesTest, TriggerMapHasFiveEntriesFoundInAnyCase) {
    EXPECT_EQ(kTriggerNameMap.size(), 5u);
    // at() throws when the key is absent, so a lookup that respected case would fail the test at
    // this point.
    EXPECT_EQ(kTriggerNameMap.at("starttrigger"), 7);
    EXPECT_EQ(kTriggerNameMap.at("SCRIPTTRIGGER3"), 3);
    EXPECT_EQ(kTriggerNameMap.count("Marker0"), 0u);
    EXPECT_EQ(kMarkerNameMap.size(), 4u);
    EXPECT_EQ(kMarkerNameMap.at("marker2"), 2);
}

// The joined texts are separate constants, so a name added to a vector must also be added to its
// list, and a script trigger or marker name to its map as well.
TEST(ConstantTablesTest, NameListsAreTheVectorsJoinedByCommas) {
    EXPECT_EQ(joined(kScriptTriggerNames), kScriptTriggerNameList);
    EXPECT_EQ(joined(kMarkerNames), kMarkerNameList);
    EXPECT_EQ(joined(kPowerEnableTerminals), kPowerEnableTerminal);
    for (const std::string& name : kScriptTriggerNames)
        EXPECT_EQ(kTriggerNameMap.count(name), 1u) << name;
    for (const std::string& name : kMarkerNames)
        EXPECT_EQ(kMarkerNameMap.count(name), 1u) << name;
}

TEST(ConstantTablesTest, PfiListHasTheFrontPanelLinesFirst) {
    // The size is asserted, not merely expected, because the indexing below would otherwise read
    // past the end of a shorter list.
    ASSERT_EQ(kPfiTerminals.size(), 10u);
    EXPECT_EQ(kPfiTerminals[0], "PFI0");
    EXPECT_EQ(kPfiTerminals[1], "PFI1");
    EXPECT_EQ(kPfiTerminals[9], "AUX0/PFI7");
}

TEST(ConstantTablesTest, TerminalNamesRunWithoutGapsInTheirOrder) {
    ASSERT_EQ(kTerminalNames.size(), 287u);
    // A set drops duplicates, so equal sizes mean that each name occurs once.
    EXPECT_EQ(std::set<std::string>(kTerminalNames.begin(), kTerminalNames.end()).size(),
              kTerminalNames.size());
    // The samples sit mostly at the ends of numbered runs, so one name inserted or lost shifts
    // those after it. GpioSrc0 to GpioSrc31, for instance, take the 32 places from 23 to 54. The
    // last 24 places are two blocks of 12, one per prefix: 0/ScriptTrigger3 is at 274 and
    // 1/ScriptTrigger3 at 274 + 12 = 286.
    const std::vector<std::pair<std::size_t, std::string>> samples = {
        {0, "FLOAT"},
        {1, "PFI0"},
        {3, "AUX0/PFI0"},
        {11, "PXI_Trig0"},
        {19, "SyncPulseImported"},
        {22, "SyncClkExported"},
        {23, "GpioSrc0"},
        {33, "GpioSrc10"},
        {54, "GpioSrc31"},
        {55, "GpioDest0"},
        {151, "AppSrc0"},
        {196, "AppSrc45"},
        {197, "AppDest0"},
        {229, "GpioInputToAppDest0"},
        {261, "Low"},
        {262, "High"},
        {263, "0/ReadyForStartEvent"},
        {274, "0/ScriptTrigger3"},
        {275, "1/ReadyForStartEvent"},
        {286, "1/ScriptTrigger3"},
    };
    for (const auto& [index, name] : samples)
        EXPECT_EQ(kTerminalNames[index], name) << index;
}

TEST(ConstantTablesTest, KeyAndKeywordTablesKeepTheirOrder) {
    ASSERT_EQ(kDeviceConfigurationKeys.size(), 15u);
    EXPECT_EQ(kDeviceConfigurationKeys.front(), "model");
    EXPECT_EQ(kDeviceConfigurationKeys[10], "Tokens");
    EXPECT_EQ(kDeviceConfigurationKeys.back(), "Token3");
    ASSERT_EQ(kScriptKeywordTexts.size(), 20u);
    EXPECT_EQ(kScriptKeywordTexts[18], "1,2,3,...");
    EXPECT_EQ(kScriptKeywordTexts.back(), "");
    EXPECT_EQ(kClockSourceNames.size(), 6u);
}

struct ModelRow {
    std::uint32_t productId;
    const char* fullName;
    const char* shortName;
};

// Both names are spelled out because the short one cannot be derived by cutting a fixed prefix:
// the Rev B rows also lose their "1GB" ending, and the others lose "ZEDo-" as well.
constexpr ModelRow kModelRows[] = {
    {0x7823, "QX Velmar Rev A 325", "Velmar Rev A 325"},
    {0x7824, "QX Velmar Rev A 160", "Velmar Rev A 160"},
    {0x7892, "QX Velmar Rev B 160 1GB", "Velmar Rev B 160"},
    {0x7893, "QX Velmar Rev B 325 1GB", "Velmar Rev B 325"},
    {0x78D5, "QX ZEDo-6614 (1CH)", "6614 (1CH)"},
    {0x78D6, "QX ZEDo-6614 (2CH)", "6614 (2CH)"},
    {0x78D7, "QX ZEDo-6624 (1CH)", "6624 (1CH)"},
    {0x78D8, "QX ZEDo-6624 (2CH)", "6624 (2CH)"},
    {0x78D9, "QX ZEDo-6634 (1CH)", "6634 (1CH)"},
    {0x78DA, "QX ZEDo-6634 (2CH)", "6634 (2CH)"},
};

TEST(ProductCodesTest, EveryRowMapsBothWays) {
    for (const ModelRow& row : kModelRows) {
        EXPECT_EQ(getModelNameFromProductId(row.productId), row.fullName);
        EXPECT_EQ(getShortModelNameFromProductId(row.productId), row.shortName);
        EXPECT_EQ(getProductIdFromModelName(row.shortName), row.productId);
        EXPECT_EQ(getProductIdFromFullModelName(row.fullName), row.productId);
    }
    EXPECT_EQ(kDefaultModelName, "6634 (2CH)");
}

TEST(ProductCodesTest, NamesMatchWholeAndIgnoringCaseOnly) {
    EXPECT_EQ(getProductIdFromModelName("6634 (2ch)"), 0x78DAu);
    EXPECT_EQ(getProductIdFromModelName("6634 (2Ch)"), 0x78DAu);
    EXPECT_EQ(getProductIdFromFullModelName("qx velmar rev b 160 1gb"), 0x7892u);
    // Each lookup knows only its own kind of name, so a full name is unknown to the short-name
    // lookup. A mere beginning, a trailing space and a null pointer also give 0, the answer for
    // "not found".
    for (const char* unknown : std::initializer_list<const char*>{
             "Velmar Rev B 160 1GB", "QX ZEDo-6614 (1CH)", "6634", "6634 (2CH) ", "", nullptr}) {
        EXPECT_EQ(getProductIdFromModelName(unknown), 0u) << (unknown ? unknown : "null");
    }
    EXPECT_EQ(getProductIdFromFullModelName("6614 (1CH)"), 0u);
    EXPECT_EQ(getProductIdFromFullModelName(nullptr), 0u);
    // The ids tried are 0 itself and the values just past the ends of two runs, 0x7824 and 0x78DA.
    // Passing on a failed lookup's 0 thus gives an empty name.
    for (std::uint32_t unknown : {0u, 0x7825u, 0x78DBu}) {
        EXPECT_EQ(getModelNameFromProductId(unknown), "");
        EXPECT_EQ(getShortModelNameFromProductId(unknown), "");
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
