// Channel and repeated-capability tables and the instance names of attributes.
#include <string>

#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {
namespace {

// Checks how the engine names and numbers the instances an attribute can have: channels, and the
// members of another repeated capability, here four markers. Tables are built first, attributes
// are attached to them, and every later call resolves an instance name through the table of the
// attribute's own capability. The fixture prepares one attribute of each kind, while the tests at
// the end build channel tables from scratch to cover list parsing.
constexpr ViAttr kMarkerAttr = IVI_SPECIFIC_PUBLIC_ATTR_BASE + 20;

class ChannelTest : public ::testing::Test {
protected:
    // The MarkerEvents table is built before the attribute that names it is added.
    void SetUp() override {
        addDriverAttribute(vi);
        ASSERT_EQ(Ivi_BuildRepCapTable(vi, "MarkerEvents", "Marker0,Marker1,Marker2,Marker3"), VI_SUCCESS);
        ASSERT_EQ(Ivi_AddRepeatedAttributeViInt32(vi, "MarkerEvents", kMarkerAttr, "MARKER", 0, 0xC4A0,
                                                  nullptr, nullptr, nullptr),
                  VI_SUCCESS);
    }

    EngineSession vi;
    DriverModel model;
};

TEST_F(ChannelTest, ChannelTableAnswersNamesIndexesAndCount) {
    ViConstString name = nullptr;
    ASSERT_EQ(Ivi_GetNthChannelString(vi, 2, &name), VI_SUCCESS);
    EXPECT_STREQ(name, "1");
    // Positions start at 1 and there are two channels, so 3 is just past the end. That is a
    // success with a null name, which lets a caller loop until null.
    ASSERT_EQ(Ivi_GetNthChannelString(vi, 3, &name), VI_SUCCESS);
    EXPECT_EQ(name, nullptr);
    ViInt32 index = 0;
    ASSERT_EQ(Ivi_GetChannelIndex(vi, "1", &index), VI_SUCCESS);
    EXPECT_EQ(index, 2);
    ASSERT_EQ(Ivi_GetUserChannelName(vi, "0", &name), VI_SUCCESS);
    EXPECT_STREQ(name, "0");
    // A null channel is accepted and gives a null name.
    ASSERT_EQ(Ivi_GetUserChannelName(vi, nullptr, &name), VI_SUCCESS);
    EXPECT_EQ(name, nullptr);

    ViInt32 count = 0;
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, 0, &count), VI_SUCCESS);
    EXPECT_EQ(count, 2);
    // Adding a channel raises the count attribute from 2 to 3, and a name already in the table is
    // refused.
    ASSERT_EQ(Ivi_AddToChannelTable(vi, "2"), VI_SUCCESS);
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, 0, &count), VI_SUCCESS);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Ivi_AddToChannelTable(vi, "1"), IVI_ERROR_DUPLICATE_CHANNEL_STRING);
}

TEST_F(ChannelTest, RepeatedCapabilityNamesAreCoercedToTheTableSpelling) {
    ViConstString name = nullptr;
    // Capability and instance names match without regard to case, and the result is the spelling
    // the table was built with.
    ASSERT_EQ(Ivi_CoerceRepCapName(vi, "markerevents", "MARKER2", &name), VI_SUCCESS);
    EXPECT_STREQ(name, "Marker2");
    ViInt32 index = 0;
    ASSERT_EQ(Ivi_GetRepCapIndex(vi, "MarkerEvents", "marker3", &index), VI_SUCCESS);
    // Marker3 is the fourth name in the list, and indexes start at 1.
    EXPECT_EQ(index, 4);
    EXPECT_EQ(Ivi_GetRepCapIndex(vi, "ScriptTriggers", "x", &index), IVI_ERROR_NO_CHANNEL_TABLE);
    ASSERT_EQ(Ivi_GetNthRepCapName(vi, "MarkerEvents", 4, &name), VI_SUCCESS);
    EXPECT_STREQ(name, "Marker3");

    // Set and get spell the marker differently but must reach the same stored value. Marker0 stays
    // at 0, since each instance has its own.
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "marker1", kMarkerAttr, 1, 5), VI_SUCCESS);
    ViInt32 value = 0;
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "Marker1", kMarkerAttr, 1, &value), VI_SUCCESS);
    EXPECT_EQ(value, 5);
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "Marker0", kMarkerAttr, 1, &value), VI_SUCCESS);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "MARKER1", kMarkerAttr), VI_TRUE);
}

TEST_F(ChannelTest, AttributesReportTheirRepeatedCapability) {
    const std::pair<ViAttr, const char*> cases[] = {
        {kChannelAttr, "Channel"}, {kMarkerAttr, "MarkerEvents"}, {IVI_ATTR_CACHE, ""}};
    for (const auto& [id, expected] : cases) {
        ViConstString name = nullptr;
        ASSERT_EQ(Ivi_GetAttributeRepCapName(vi, id, &name), VI_SUCCESS);
        EXPECT_STREQ(name, expected);
    }
    IviAttrFlags flags = 0;
    ASSERT_EQ(Ivi_GetAttributeFlags(vi, kMarkerAttr, &flags), VI_SUCCESS);
    // An attribute of another capability carries the multi-channel flag too, so the flag alone
    // doesn't tell that it belongs to channels.
    EXPECT_NE(flags & IVI_VAL_MULTI_CHANNEL, 0);
}

TEST_F(ChannelTest, InstanceNamesAreCheckedPerAttribute) {
    // A null name is treated like an empty one throughout. A name from another capability's table
    // is unknown, and "0,1" is looked up as one name, not split into a list. An attribute without
    // instances refuses any name, and an id that doesn't exist is reported as such even though
    // channel 0 does.
    const struct {
        ViConstString name;
        ViAttr id;
        ViStatus expected;
    } cases[] = {
        {"0", kChannelAttr, VI_SUCCESS},
        {"", kChannelAttr, IVI_ERROR_CHANNEL_NAME_REQUIRED},
        {nullptr, kChannelAttr, IVI_ERROR_CHANNEL_NAME_REQUIRED},
        {"Marker0", kChannelAttr, IVI_ERROR_UNKNOWN_CHANNEL_NAME},
        {"0,1", kChannelAttr, IVI_ERROR_UNKNOWN_CHANNEL_NAME},
        {"Marker0", kMarkerAttr, VI_SUCCESS},
        {"", IVI_ATTR_CACHE, VI_SUCCESS},
        {nullptr, IVI_ATTR_CACHE, VI_SUCCESS},
        {"0", IVI_ATTR_CACHE, IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED},
        {"0", 42, IVI_ERROR_INVALID_ATTRIBUTE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ivi_ValidateAttrForChannel(vi, c.name, c.id), c.expected)
            << (c.name ? c.name : "null") << c.id;
    }
}

TEST_F(ChannelTest, RestrictedAttributesRefuseOtherChannels) {
    ASSERT_EQ(Ivi_RestrictAttrToChannels(vi, kChannelAttr, "1"), VI_SUCCESS);
    EXPECT_EQ(Ivi_ValidateAttrForChannel(vi, "0", kChannelAttr), IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL);
    EXPECT_EQ(Ivi_ValidateAttrForChannel(vi, "1", kChannelAttr), VI_SUCCESS);
    EXPECT_EQ(Ivi_RestrictAttrToChannels(vi, IVI_ATTR_CACHE, "1"), IVI_ERROR_ATTR_MUST_BE_CHANNEL_BASED);
    // Marker0 exists, but this function takes only attributes based on channels; other
    // capabilities go through Ivi_RestrictAttrToInstances.
    EXPECT_EQ(Ivi_RestrictAttrToChannels(vi, kMarkerAttr, "Marker0"), IVI_ERROR_ATTR_MUST_BE_CHANNEL_BASED);
    // Spaces around the names in the list are ignored, so Marker2 is allowed and only Marker1 and
    // Marker3 are shut out.
    ASSERT_EQ(Ivi_RestrictAttrToInstances(vi, kMarkerAttr, "Marker0, Marker2"), VI_SUCCESS);
    EXPECT_EQ(Ivi_ValidateAttrForRepCapName(vi, "Marker1", kMarkerAttr),
              IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL);
    EXPECT_EQ(Ivi_RestrictAttrToInstances(vi, kMarkerAttr, "Marker9"), IVI_ERROR_UNKNOWN_CHANNEL_NAME);
}

TEST(ChannelTables, BadListsAreRefusedWhole) {
    // Names that differ only in case are duplicates. Spaces around a name are dropped, but one
    // inside it is an error, as is an empty item between commas.
    const std::pair<const char*, ViStatus> cases[] = {
        {"", IVI_ERROR_EMPTY_CHANNEL_LIST},          {"  ", IVI_ERROR_EMPTY_CHANNEL_LIST},
        {"0,0", IVI_ERROR_DUPLICATE_CHANNEL_STRING}, {"a,A", IVI_ERROR_DUPLICATE_CHANNEL_STRING},
        {"0,a b", IVI_ERROR_BAD_CHANNEL_NAME},       {"0,,1", IVI_ERROR_BAD_CHANNEL_NAME},
        {"0/1", IVI_ERROR_BAD_CHANNEL_NAME},         {" 0 , Ch_1!x ", VI_SUCCESS},
    };
    for (const auto& [list, expected] : cases) {
        // A fresh session for each list, so that a table from an earlier case can't answer the
        // lookup below.
        EngineSession vi;
        EXPECT_EQ(Ivi_BuildChannelTable(vi, list, VI_FALSE, nullptr), expected) << list;
        ViConstString name = "unchanged";
        const ViStatus lookup = Ivi_GetNthChannelString(vi, 1, &name);
        // A list with one bad name leaves no table at all, not even its good names: after "0,a b"
        // the lookup of position 1 finds no table.
        EXPECT_EQ(lookup, expected == VI_SUCCESS ? VI_SUCCESS : IVI_ERROR_NO_CHANNEL_TABLE) << list;
    }
}

TEST(ChannelTables, SingleChannelAcceptsAnEmptyNameAndUnknownNamesWhenAllowed) {
    EngineSession vi;
    DriverModel model;
    // VI_TRUE makes the table accept names it doesn't contain.
    ASSERT_EQ(Ivi_BuildChannelTable(vi, "CH1", VI_TRUE, nullptr), VI_SUCCESS);
    addDriverAttribute(vi);
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "", kChannelAttr, 1, 3), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "Virtual7", kChannelAttr, 1, 4), VI_SUCCESS);
    // The empty name is resolved to the only channel, CH1, before the driver sees it, while the
    // unknown name is passed on as given.
    EXPECT_EQ(model.calls, (std::vector<std::string>{"write CH1 3", "write Virtual7 4"}));
}

}  // namespace
}  // namespace ivitest
