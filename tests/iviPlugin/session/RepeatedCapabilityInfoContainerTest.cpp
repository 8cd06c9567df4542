// The session's repeated capabilities in the IVI engine, and the table each attribute is expanded against.
#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/RepeatedCapabilityInfoContainer.h"
#include "iviPlugin/session/SessionChannelInfo.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "qxslid/channelStrings/RepCapInfo.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using miivitest::thrownBy;
using ::testing::ElementsAre;

// Follows RepeatedCapabilityInfoContainer through its life: construction registers four name
// tables in the engine session, and destruction or a failed construction takes them out again. In
// between, findForAttribute tells which table an attribute's instance names come from, asking the
// engine the first time and remembering the answer. The fixture owns the engine session and the
// name tables, and the container can answer with a pointer into them, so each test's container
// lives shorter than the fixture. Tests add their own attributes after the container is built,
// since a repeated attribute is registered on a table that has to exist.
constexpr ViAttr kSessionWide = attributeId::kIdQueryResponse;
constexpr ViAttr kPerChannel = 1150002;
constexpr ViAttr kPerMarker = 1150003;
// Belongs to a capability that the container does not register.
constexpr ViAttr kPerOther = 1150004;

qxslid::RepCapInfo tableOf(const char* names) {
    qxerr::Status status;
    qxslid::RepCapInfo table(names, status);
    // A failure is only recorded, since a fatal ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(status.code, 0);
    return table;
}

class RepeatedCapabilityInfoContainerTest : public ::testing::Test {
protected:
    // The returned object is constructed directly in the caller's variable, so no temporary
    // container is destroyed on the way, which would take the tables out again.
    RepeatedCapabilityInfoContainer makeContainer() {
        return RepeatedCapabilityInfoContainer(ivi, channels.sessionChannelTable(), scriptTriggers,
                                               markerEvents, powerEnable);
    }

    // The index counts from 1: in the channel list "0,1", index 2 is channel "1". A null name
    // becomes an empty string, because std::string must not be built from a null pointer.
    std::string nthName(const char* repCapName, ViInt32 index) {
        ViConstString name = nullptr;
        EXPECT_EQ(Ivi_GetNthRepCapName(vi, repCapName, index, &name), VI_SUCCESS);
        return name ? name : "";
    }

    ivitest::EngineSession vi;
    miivi::IviWrapper ivi{vi};
    SessionChannelInfo channels{{0, 1}};
    qxslid::RepCapInfo scriptTriggers = tableOf(kScriptTriggerNameList);
    qxslid::RepCapInfo markerEvents = tableOf(kMarkerNameList);
    qxslid::RepCapInfo powerEnable = tableOf(kPowerEnableTerminal);
};

TEST_F(RepeatedCapabilityInfoContainerTest, RegistersTheFourRepeatedCapabilities) {
    // Opened before the container, so that the calls made by its constructor are on record.
    ivitesting::ScopedCallLog log;
    const RepeatedCapabilityInfoContainer container = makeContainer();
    std::vector<std::string> calls;
    for (const auto& record : log.records())
        calls.push_back(record.function + " " + record.channelName);
    // For these calls the record's channelName holds the whole name list. The order is checked
    // too: channels first, then script triggers, markers and the power terminal.
    EXPECT_THAT(calls, ElementsAre("Ivi_BuildChannelTable 0,1",
                                   "Ivi_BuildRepCapTable " + std::string(kScriptTriggerNameList),
                                   "Ivi_BuildRepCapTable " + std::string(kMarkerNameList),
                                   "Ivi_BuildRepCapTable AUX0"));
    EXPECT_EQ(nthName("Channel", 2), "1");
    EXPECT_EQ(nthName("ScriptTriggers", 3), "ScriptTrigger2");
    EXPECT_EQ(nthName("MarkerEvents", 4), "Marker3");
    EXPECT_EQ(nthName("PowerEnableTerminal", 1), "AUX0");
}

// A failed open, or a closed session, leaves no table behind: the same session can register them again.
TEST_F(RepeatedCapabilityInfoContainerTest, AnEngineFailureIsThrownAfterTheTablesBuiltBeforeItWereTakenOut) {
    {
        ivitesting::ScopedFaults faults;
        // The channel table is built by another engine function, so it succeeds and is the one
        // table to be taken out when the next build is refused.
        faults.inject("Ivi_BuildRepCapTable", IVI_ERROR_CANNOT_RECOVER);
        EXPECT_EQ(thrownBy([this] { makeContainer(); }).code(), IVI_ERROR_CANNOT_RECOVER);
    }
    ViConstString name = nullptr;
    // The channel table had been built before the failure; this error shows that it is gone.
    EXPECT_EQ(Ivi_GetNthRepCapName(vi, "Channel", 1, &name), IVI_ERROR_NO_CHANNEL_TABLE);
    { const RepeatedCapabilityInfoContainer container = makeContainer(); }
    // The container of the line above was destroyed at its closing brace, and its tables went with
    // it.
    EXPECT_EQ(Ivi_GetNthRepCapName(vi, "MarkerEvents", 1, &name), IVI_ERROR_NO_CHANNEL_TABLE);
    const RepeatedCapabilityInfoContainer container = makeContainer();
    EXPECT_EQ(nthName("ScriptTriggers", 1), "ScriptTrigger0");
}

TEST_F(RepeatedCapabilityInfoContainerTest, FindsTheTableOfAnAttribute) {
    const RepeatedCapabilityInfoContainer container = makeContainer();
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kSessionWide, "sessionWide", 0, 0, nullptr, nullptr, nullptr),
              VI_SUCCESS);
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kPerChannel, "perChannel", 0, IVI_VAL_MULTI_CHANNEL, nullptr,
                                      nullptr, nullptr),
              VI_SUCCESS);
    ASSERT_EQ(Ivi_AddRepeatedAttributeViInt32(vi, "MarkerEvents", kPerMarker, "perMarker", 0, 0, nullptr,
                                              nullptr, nullptr),
              VI_SUCCESS);

    // Null stands for a session-wide attribute. Expanding any list against it, here "0", gives one
    // empty name, so a loop over the names still runs once.
    EXPECT_EQ(container.findForAttribute(kSessionWide), nullptr);
    EXPECT_THAT(qxslid::getChannelNames(container.findForAttribute(kSessionWide), "0"), ElementsAre(""));
    // The answer is the fixture's own table, not a copy.
    EXPECT_EQ(container.findForAttribute(kPerChannel), &channels.sessionChannelTable());
    // A blank list stands for every name of the table.
    EXPECT_THAT(qxslid::getChannelNames(container.findForAttribute(kPerMarker), " "),
                ElementsAre("Marker0", "Marker1", "Marker2", "Marker3"));
}

// The engine is asked once per attribute; a refusal is not kept, and invalidate() asks again.
TEST_F(RepeatedCapabilityInfoContainerTest, AsksTheEngineOncePerAttributeUntilInvalidated) {
    RepeatedCapabilityInfoContainer container = makeContainer();
    // Counts the flag queries, which stand for the lookups that reached the engine rather than the
    // remembered answers.
    const auto engineQueries = [](const ivitesting::ScopedCallLog& log) {
        std::size_t count = 0;
        for (const auto& record : log.records())
            count += record.function == "Ivi_GetAttributeFlags" ? 1 : 0;
        return count;
    };
    ivitesting::ScopedCallLog log;
    // This refused lookup is the first query. Since it is not remembered, the lookup after the
    // attribute is added makes the second, and the repeated one makes none: 2 in all. After
    // invalidate() the next lookup makes the third.
    EXPECT_LT(thrownBy([&] { container.findForAttribute(kPerChannel); }).code(), 0) << "not added yet";
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kPerChannel, "perChannel", 0, IVI_VAL_MULTI_CHANNEL, nullptr,
                                      nullptr, nullptr),
              VI_SUCCESS);
    EXPECT_EQ(container.findForAttribute(kPerChannel), &channels.sessionChannelTable());
    EXPECT_EQ(container.findForAttribute(kPerChannel), &channels.sessionChannelTable());
    EXPECT_EQ(engineQueries(log), 2u);
    container.invalidate();
    EXPECT_EQ(container.findForAttribute(kPerChannel), &channels.sessionChannelTable());
    EXPECT_EQ(engineQueries(log), 3u);
}

TEST_F(RepeatedCapabilityInfoContainerTest, AnotherRepeatedCapabilityIsASoftwareFault) {
    const RepeatedCapabilityInfoContainer container = makeContainer();
    // The engine itself accepts this capability and the attribute on it, so the refusal below
    // comes from the container, which knows only its four.
    ASSERT_EQ(Ivi_BuildRepCapTable(vi, "Other", "X0"), VI_SUCCESS);
    ASSERT_EQ(
        Ivi_AddRepeatedAttributeViInt32(vi, "Other", kPerOther, "perOther", 0, 0, nullptr, nullptr, nullptr),
        VI_SUCCESS);
    EXPECT_EQ(thrownBy([&] { container.findForAttribute(kPerOther); }).code(),
              static_cast<std::int32_t>(0xBFFA9178));
    // No attribute 4242 was added, so the engine's negative status comes through; only its sign is
    // checked.
    EXPECT_LT(thrownBy([&] { container.findForAttribute(4242); }).code(), 0) << "the engine's own error";
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
