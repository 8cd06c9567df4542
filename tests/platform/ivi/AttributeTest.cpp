// Set, get, check and reset of attributes: callback order, flags, caching, simulation, set-by-user
// state, the reset decision, string buffers, enumeration and invalidation.
#include <string>
#include <vector>

#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {
namespace {

using Calls = std::vector<std::string>;

// Drives the engine's attribute functions against a scripted driver and checks which callbacks
// run, in what order and with what effect. The driver callbacks log each call into the model and
// take their statuses and coercion from it, so a test sets the model first, calls the engine, then
// compares the call log. Most tests use a channel attribute that goes to the driver each time;
// others add attributes that are cached or that the engine holds itself. Set-by-user state is
// checked separately from the value, because a failed set must disturb neither.
class AttributeTest : public ::testing::Test {
protected:
    void SetUp() override { addDriverAttribute(vi); }

    // Acts as a direct user call unless told otherwise; passing 0 makes it a call from inside the
    // driver. The engine takes the options before the value, the reverse of this helper.
    ViStatus set(ViConstString channel, ViInt32 value, ViInt32 options = IVI_VAL_DIRECT_USER_CALL) {
        return Ivi_SetAttributeViInt32(vi, channel, kChannelAttr, options, value);
    }
    // Starts from -1 so that an output the engine never wrote can't pass for a driver value of 0.
    ViInt32 get(ViConstString channel) {
        ViInt32 value = -1;
        EXPECT_EQ(Ivi_GetAttributeViInt32(vi, channel, kChannelAttr, IVI_VAL_DIRECT_USER_CALL, &value),
                  VI_SUCCESS);
        return value;
    }
    // Anything but VI_TRUE counts as not set, including the answer for a channel that doesn't
    // exist.
    bool setByUser(ViConstString channel) {
        return Ivi_AttributeWasSetByUser(vi, channel, kChannelAttr) == VI_TRUE;
    }
    // The check callback refuses with model.checkStatus and the coerce callback adds
    // model.coerceAdd, so tests steer both after installing them. A failing ASSERT ends just this
    // helper, not the test that called it.
    void installCheckAndCoerce() {
        ASSERT_EQ(Ivi_SetAttrCheckCallbackViInt32(vi, kChannelAttr, driverCheck), VI_SUCCESS);
        ASSERT_EQ(Ivi_SetAttrCoerceCallbackViInt32(vi, kChannelAttr, driverCoerce), VI_SUCCESS);
    }

    EngineSession vi;
    DriverModel model;
};

TEST_F(AttributeTest, SetRunsCheckCoerceAndWriteInOrderAndNeverCachesDriverValues) {
    installCheckAndCoerce();
    // Each set of 5 is checked and coerced as 5 and written as 5 + 1 = 6. The second, equal set
    // runs all three callbacks again, and the get goes to the driver too, since nothing is cached.
    model.coerceAdd = 1;
    ASSERT_EQ(set("1", 5), VI_SUCCESS);
    ASSERT_EQ(set("1", 5), VI_SUCCESS);
    EXPECT_EQ(get("1"), 6);
    EXPECT_EQ(model.calls, (Calls{"check 1 5", "coerce 1 5", "write 1 6", "check 1 5", "coerce 1 5",
                                  "write 1 6", "read 1"}));
    EXPECT_EQ(model.at("1", kChannelAttr).value, 6);
    // Channel 0 keeps its own value: the sets on channel 1 don't spill over.
    EXPECT_EQ(model.at("0", kChannelAttr).value, 0);
}

TEST_F(AttributeTest, CachedAttributeSkipsAnEqualWriteAndReadsFromTheCache) {
    // Registered with the multi-channel flag alone, so the engine caches its values, unlike the
    // fixture's attribute.
    addDriverAttribute(vi, kSessionAttr + 100, IVI_VAL_MULTI_CHANNEL);
    auto setCached = [&](ViInt32 value) {
        return Ivi_SetAttributeViInt32(vi, "0", kSessionAttr + 100, 1, value);
    };
    ASSERT_EQ(setCached(4), VI_SUCCESS);
    ASSERT_EQ(setCached(4), VI_SUCCESS);
    ViInt32 value = 0;
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "0", kSessionAttr + 100, 1, &value), VI_SUCCESS);
    EXPECT_EQ(value, 4);
    // One write for two equal sets and no read: the second set and the get were both answered from
    // the cache.
    EXPECT_EQ(model.calls, (Calls{"write 0 4"}));
    // Invalidation drops the cached value but writes nothing; the next get has to ask the driver.
    ASSERT_EQ(Ivi_InvalidateAllAttributes(vi), VI_SUCCESS);
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "0", kSessionAttr + 100, 1, &value), VI_SUCCESS);
    EXPECT_EQ(model.calls, (Calls{"write 0 4", "read 0"}));
}

TEST_F(AttributeTest, CompareCallbackDecidesWhetherACachedValueIsWrittenAgain) {
    addDriverAttribute(vi, kSessionAttr, IVI_VAL_MULTI_CHANNEL);
    // A result of 0 means equal, so values at most 2 apart count as the same and aren't written.
    auto withinTwo = [](ViSession, ViConstString, ViAttr, ViInt32 a, ViInt32 b, ViInt32* result) -> ViStatus {
        *result = a - b > 2 || b - a > 2 ? 1 : 0;
        return VI_SUCCESS;
    };
    ASSERT_EQ(Ivi_SetAttrCompareCallbackViInt32(vi, kSessionAttr, withinTwo), VI_SUCCESS);
    for (ViInt32 value : {10, 12, 13}) {
        ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "0", kSessionAttr, 1, value), VI_SUCCESS);
    }
    // 12 is 2 away from the cached 10 and is skipped, and the cache stays at 10. 13 is then
    // compared with 10, not with 12, and a distance of 3 causes the write.
    EXPECT_EQ(model.calls, (Calls{"write 0 10", "write 0 13"}));
}

TEST_F(AttributeTest, RefusedCheckLeavesValueAndSetByUserStateUnchanged) {
    installCheckAndCoerce();
    ASSERT_EQ(set("0", 5), VI_SUCCESS);
    model.calls.clear();
    // The refusal is tried on a channel that was set before and on one that never was. Channel 0
    // must stay set by user with 5, and channel 1 must not become set by user.
    model.checkStatus = IVI_ERROR_INVALID_VALUE;
    EXPECT_EQ(set("0", 9), IVI_ERROR_INVALID_VALUE);
    EXPECT_EQ(set("1", 9), IVI_ERROR_INVALID_VALUE);
    // The log ends at the checks: after a refusal neither coerce nor write runs.
    EXPECT_EQ(model.calls, (Calls{"check 0 9", "check 1 9"}));
    model.checkStatus = VI_SUCCESS;
    EXPECT_EQ(get("0"), 5);
    EXPECT_TRUE(setByUser("0"));
    EXPECT_FALSE(setByUser("1"));
    EXPECT_EQ(Ivi_AttributeEverSetByUser(vi, "1", kChannelAttr), VI_FALSE);

    // The same for a value the engine holds itself.
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kSessionAttr, "HELD", 3, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttrCheckCallbackViInt32(vi, kSessionAttr, driverCheck), VI_SUCCESS);
    model.checkStatus = IVI_ERROR_INVALID_VALUE;
    // There is no driver value to fall back on here, so the engine must run the check before it
    // replaces its own 3 with 8.
    EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", kSessionAttr, 1, 8), IVI_ERROR_INVALID_VALUE);
    ViInt32 held = 0;
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "", kSessionAttr, 1, &held), VI_SUCCESS);
    EXPECT_EQ(held, 3);
    EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "", kSessionAttr), VI_FALSE);
}

TEST_F(AttributeTest, RangeCheckingOffSkipsTheCheckCallback) {
    EngineSession unchecked("RangeCheck=False");
    addDriverAttribute(unchecked);
    ASSERT_EQ(Ivi_SetAttrCheckCallbackViInt32(unchecked, kChannelAttr, driverCheck), VI_SUCCESS);
    // The check would refuse every value, so the successful set below shows that it was not
    // consulted. An explicit Ivi_CheckAttributeViInt32 still runs it with range checking off.
    model.checkStatus = IVI_ERROR_INVALID_VALUE;
    EXPECT_EQ(Ivi_SetAttributeViInt32(unchecked, "0", kChannelAttr, 1, 2), VI_SUCCESS);
    EXPECT_EQ(Ivi_CheckAttributeViInt32(unchecked, "0", kChannelAttr, 1, 2), IVI_ERROR_INVALID_VALUE);
    EXPECT_EQ(model.calls, (Calls{"write 0 2", "check 0 2"}));
}

TEST_F(AttributeTest, FailedWriteKeepsTheSetByUserStateAndLeavesTheDriverValue) {
    ASSERT_EQ(set("0", 5), VI_SUCCESS);
    // The write callback fails after the engine has accepted the value. The driver keeps 5, and
    // the set-by-user mark from the first set remains.
    model.writeStatus = IVI_ERROR_BASE + 0x2001;
    EXPECT_EQ(set("0", 8), IVI_ERROR_BASE + 0x2001);
    model.writeStatus = VI_SUCCESS;
    EXPECT_EQ(get("0"), 5);
    EXPECT_TRUE(setByUser("0"));
}

// One flag with the options used for both calls, and the status expected from the set and from the
// get.
struct FlagCase {
    IviAttrFlags flags;
    ViInt32 options;
    ViStatus set;
    ViStatus get;
};

TEST_F(AttributeTest, FlagsDecideWhoMayReadAndWrite) {
    // The NOT_USER flags refuse just the direct user calls, so each appears a second time with
    // options 0, where both calls succeed. NOT_WRITABLE and NOT_READABLE refuse even with options
    // 0. A flag that blocks one direction leaves the other working.
    const FlagCase cases[] = {
        {IVI_VAL_NOT_SUPPORTED, 0, IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED, IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED},
        {IVI_VAL_NOT_USER_WRITABLE, IVI_VAL_DIRECT_USER_CALL, IVI_ERROR_ATTR_NOT_WRITABLE, VI_SUCCESS},
        {IVI_VAL_NOT_USER_WRITABLE, 0, VI_SUCCESS, VI_SUCCESS},
        {IVI_VAL_NOT_USER_READABLE, IVI_VAL_DIRECT_USER_CALL, VI_SUCCESS, IVI_ERROR_ATTR_NOT_READABLE},
        {IVI_VAL_NOT_USER_READABLE, 0, VI_SUCCESS, VI_SUCCESS},
        {IVI_VAL_NOT_WRITABLE, 0, IVI_ERROR_ATTR_NOT_WRITABLE, VI_SUCCESS},
        {IVI_VAL_NOT_READABLE, 0, VI_SUCCESS, IVI_ERROR_ATTR_NOT_READABLE},
    };
    ViAttr id = kSessionAttr;
    for (const FlagCase& c : cases) {
        // Each case registers an attribute of its own, from kSessionAttr + 1 on, so no id is added
        // twice to the session.
        ++id;
        ASSERT_EQ(Ivi_AddAttributeViInt32(vi, id, "FLAGGED", 0, c.flags, nullptr, nullptr, nullptr),
                  VI_SUCCESS);
        ViInt32 value = 0;
        EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", id, c.options, 1), c.set) << c.flags << "/" << c.options;
        EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", id, c.options, &value), c.get)
            << c.flags << "/" << c.options;
    }
}

TEST_F(AttributeTest, SimulationCallsCallbacksOnlyForAttributesThatAskForIt) {
    EngineSession simulated("Simulate=1");
    addDriverAttribute(simulated);
    // Registered without the flags that let the fixture's attribute reach its callbacks under
    // simulation. Its set and get succeed without the driver, and the engine gives back the 9 it
    // was handed.
    addDriverAttribute(simulated, kSessionAttr, IVI_VAL_MULTI_CHANNEL);
    EXPECT_EQ(Ivi_SetAttributeViInt32(simulated, "0", kChannelAttr, 1, 4), VI_SUCCESS);
    EXPECT_EQ(Ivi_SetAttributeViInt32(simulated, "0", kSessionAttr, 1, 9), VI_SUCCESS);
    ViInt32 value = 0;
    EXPECT_EQ(Ivi_GetAttributeViInt32(simulated, "0", kSessionAttr, 1, &value), VI_SUCCESS);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(model.calls, (Calls{"write 0 4"}));
    EXPECT_EQ(Ivi_Simulating(simulated), VI_TRUE);
    // Simulation can be switched on in a live session but not off again, hence the refusal here
    // and the success on the other session below.
    EXPECT_EQ(Ivi_SetAttributeViBoolean(simulated, "", IVI_ATTR_SIMULATE, 1, VI_FALSE),
              IVI_ERROR_CANNOT_CHANGE_SIMULATION_STATE);
    EXPECT_EQ(Ivi_SetAttributeViBoolean(vi, "", IVI_ATTR_SIMULATE, 0, VI_TRUE), VI_SUCCESS);
    EXPECT_EQ(Ivi_Simulating(vi), VI_TRUE);
}

TEST_F(AttributeTest, SetByUserIsTrackedPerChannelAndOnlyForMarkedSets) {
    ASSERT_EQ(set("0", 1), VI_SUCCESS);
    ASSERT_EQ(set("1", 1, IVI_VAL_DONT_MARK_AS_SET_BY_USER), VI_SUCCESS);
    EXPECT_TRUE(setByUser("0"));
    EXPECT_FALSE(setByUser("1"));
    // Channel 7 doesn't exist; the question is answered with false.
    EXPECT_FALSE(setByUser("7"));
    // Options 0 still marks the value, although it isn't a direct user call. Only
    // IVI_VAL_DONT_MARK_AS_SET_BY_USER holds the mark back.
    ASSERT_EQ(set("1", 2, 0), VI_SUCCESS);
    EXPECT_TRUE(setByUser("1"));
}

// A driver that installs a reset callback gets its own default and authorship back, not the registered one.
TEST_F(AttributeTest, ResetGoesThroughAnInstalledResetCallbackInsteadOfWritingTheDefault) {
    // The driver's own state starts at 7, different from the registered default 0, so the value
    // after the reset tells which of the two was used.
    model.at("0", kChannelAttr) = {7, 7, false};
    ASSERT_EQ(
        Ivi_SetAttrCallback(vi, kChannelAttr, IVI_VAL_RESET_CALLBACK, reinterpret_cast<ViAddr>(&driverReset)),
        VI_SUCCESS);
    ASSERT_EQ(set("0", 5), VI_SUCCESS);
    ASSERT_TRUE(model.at("0", kChannelAttr).setByUser);
    model.calls.clear();

    ASSERT_EQ(Ivi_ResetAttribute(vi, "0", kChannelAttr), VI_SUCCESS);
    // The reset callback replaces the whole set path: no check, coerce or write follows it.
    EXPECT_EQ(model.calls, (Calls{"reset 0"}));
    EXPECT_EQ(model.at("0", kChannelAttr).value, 7);
    EXPECT_FALSE(model.at("0", kChannelAttr).setByUser);
    EXPECT_FALSE(setByUser("0"));
    // Two separate marks: a reset clears whether the present value was set by the user, but not
    // whether that ever happened.
    EXPECT_EQ(Ivi_AttributeEverSetByUser(vi, "0", kChannelAttr), VI_TRUE);
    EXPECT_EQ(get("0"), 7);
}

TEST_F(AttributeTest, ResetWithoutAResetCallbackWritesTheRegisteredDefaultNotAsSetByUser) {
    installCheckAndCoerce();
    ASSERT_EQ(set("0", 5), VI_SUCCESS);
    model.calls.clear();
    EXPECT_EQ(Ivi_ResetAttribute(vi, "0", kChannelAttr), VI_SUCCESS);
    // The default takes the ordinary set path, so a driver's check and coerce callbacks must
    // accept it. With coerceAdd left alone, 0 is written as 0.
    EXPECT_EQ(model.calls, (Calls{"check 0 0", "coerce 0 0", "write 0 0"}));
    EXPECT_EQ(model.at("0", kChannelAttr).value, 0);
    EXPECT_FALSE(setByUser("0"));
    EXPECT_EQ(Ivi_AttributeEverSetByUser(vi, "0", kChannelAttr), VI_TRUE);
    EXPECT_EQ(Ivi_ResetAttribute(vi, "7", kChannelAttr), IVI_ERROR_UNKNOWN_CHANNEL_NAME);
}

TEST_F(AttributeTest, ResetOfAnEngineHeldValueRestoresTheRegisteredDefault) {
    ASSERT_EQ(Ivi_AddAttributeViReal64(vi, kSessionAttr, "HELD", 2.5, 0, nullptr, nullptr, nullptr, 0),
              VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi, "", kSessionAttr, 1, 9.0), VI_SUCCESS);
    ASSERT_EQ(Ivi_ResetAttribute(vi, "", kSessionAttr), VI_SUCCESS);
    ViReal64 value = 0;
    ASSERT_EQ(Ivi_GetAttributeViReal64(vi, "", kSessionAttr, 1, &value), VI_SUCCESS);
    // Exact comparison works because 2.5 has an exact binary representation and passes through no
    // arithmetic.
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "", kSessionAttr), VI_FALSE);
}

TEST_F(AttributeTest, StringReadsFollowTheBufferConvention) {
    ASSERT_EQ(Ivi_AddAttributeViString(vi, kSessionAttr, "TEXT", "", IVI_VAL_NEVER_CACHE, readText, nullptr),
              VI_SUCCESS);
    textToRead = "hello";
    ViChar buffer[8] = "xxxxxxx";
    // The size counts the terminator, so "hello" needs 6. Size 0 with a null buffer just asks for
    // that number.
    EXPECT_EQ(Ivi_GetAttributeViString(vi, "", kSessionAttr, 1, 0, nullptr), 6);
    // A buffer that is too small still gets a terminated prefix: size 4 holds "hel" and the
    // terminator. The return value is again the full size, so a positive status here means
    // truncation.
    EXPECT_EQ(Ivi_GetAttributeViString(vi, "", kSessionAttr, 1, 4, buffer), 6);
    EXPECT_STREQ(buffer, "hel");
    EXPECT_EQ(Ivi_GetAttributeViString(vi, "", kSessionAttr, 1, 6, buffer), VI_SUCCESS);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(Ivi_GetAttributeViString(vi, "", kSessionAttr, 1, -1, buffer), IVI_ERROR_INVALID_PARAMETER);
    textToRead = "";
    // Even an empty text needs one byte, for the terminator.
    EXPECT_EQ(Ivi_GetAttributeViString(vi, "", kSessionAttr, 1, 0, nullptr), 1);
    EXPECT_EQ(Ivi_GetAttributeViString(vi, "", kSessionAttr, 1, 1, buffer), VI_SUCCESS);
    EXPECT_STREQ(buffer, "");
}

TEST_F(AttributeTest, EnumerationListsInherentAttributesThenTheDriversInOrder) {
    ASSERT_EQ(Ivi_AddAttributeViBoolean(vi, kSessionAttr, "UNSUPPORTED", 0, IVI_VAL_NOT_SUPPORTED, nullptr,
                                        nullptr),
              VI_SUCCESS);
    ViInt32 count = 0;
    ASSERT_EQ(Ivi_GetNumAttributes(vi, &count), VI_SUCCESS);
    // 52 inherent attributes, plus the fixture's and the unsupported one added above. An
    // unsupported attribute is counted and listed, though it isn't available.
    EXPECT_EQ(count, 52 + 2);
    ViAttr id = 0;
    // Positions start at 1, so the first driver attribute follows the 52 inherent ones at 53.
    ASSERT_EQ(Ivi_GetNthAttribute(vi, 53, &id), VI_SUCCESS);
    EXPECT_EQ(id, kChannelAttr);
    ASSERT_EQ(Ivi_GetNthAttribute(vi, 54, &id), VI_SUCCESS);
    EXPECT_EQ(id, kSessionAttr);
    EXPECT_EQ(Ivi_AttributeIsAvailable(vi, kSessionAttr), VI_FALSE);
    EXPECT_EQ(Ivi_AttributeIsAvailable(vi, IVI_ATTR_SIMULATE), VI_TRUE);
    ViChar name[32];
    ASSERT_EQ(Ivi_GetAttributeName(vi, kChannelAttr, sizeof name, name), VI_SUCCESS);
    EXPECT_STREQ(name, "QXFGEN_ATTR_TEST");

    ASSERT_EQ(Ivi_DeleteAttribute(vi, kChannelAttr), VI_SUCCESS);
    ASSERT_EQ(Ivi_GetNumAttributes(vi, &count), VI_SUCCESS);
    EXPECT_EQ(count, 53);
    EXPECT_EQ(Ivi_AttributeIsAvailable(vi, kChannelAttr), VI_FALSE);
    // After deletion the id is unknown to the session, which is a different error from an
    // attribute that exists but is unsupported.
    EXPECT_EQ(set("0", 1), IVI_ERROR_INVALID_ATTRIBUTE);
}

TEST_F(AttributeTest, RevisionCallbacksReachInherentAttributesWhenFlaggedForSimulation) {
    EngineSession simulated("Simulate=1");
    IviAttrFlags flags = 0;
    ASSERT_EQ(Ivi_SetAttrReadCallbackViString(simulated, IVI_ATTR_SPECIFIC_DRIVER_REVISION, readText),
              VI_SUCCESS);
    // The flags are read first and the new bit is added to them, because setting them replaces the
    // whole value.
    ASSERT_EQ(Ivi_GetAttributeFlags(simulated, IVI_ATTR_SPECIFIC_DRIVER_REVISION, &flags), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeFlags(simulated, IVI_ATTR_SPECIFIC_DRIVER_REVISION, flags | 0x4000),
              VI_SUCCESS);
    textToRead = "1.2.3";
    ViChar revision[16];
    ASSERT_EQ(Ivi_GetAttributeViString(simulated, "", IVI_ATTR_SPECIFIC_DRIVER_REVISION, 0, sizeof revision,
                                       revision),
              VI_SUCCESS);
    EXPECT_STREQ(revision, "1.2.3");
}

TEST_F(AttributeTest, AWriteInvalidatesTheAttributesRegisteredAsDependent) {
    addDriverAttribute(vi, kSessionAttr, IVI_VAL_MULTI_CHANNEL);
    // The first id is the attribute whose write invalidates, the second the one that loses its
    // cached value.
    ASSERT_EQ(Ivi_AddAttributeInvalidation(vi, kChannelAttr, kSessionAttr, VI_FALSE), VI_SUCCESS);
    ViInt32 value = 0;
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "1", kSessionAttr, 1, &value), VI_SUCCESS);
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "1", kSessionAttr, 1, &value), VI_SUCCESS);
    ASSERT_EQ(set("1", 3), VI_SUCCESS);
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "1", kSessionAttr, 1, &value), VI_SUCCESS);
    // The second get was answered from the cache and left no entry. The write on channel 1 dropped
    // that value, so the third get reads again.
    EXPECT_EQ(model.calls, (Calls{"read 1", "write 1 3", "read 1"}));
    ViAttr* list = nullptr;
    ViInt32 size = 0;
    ASSERT_EQ(Ivi_GetInvalidationList(vi, kChannelAttr, &list, &size), VI_SUCCESS);
    ASSERT_EQ(size, 1);
    EXPECT_EQ(list[0], kSessionAttr);
    // The caller hands the list back to the engine, which recognises the lists it gave out: a
    // second return of the same pointer gets an error.
    EXPECT_EQ(Ivi_DisposeInvalidationList(list), VI_SUCCESS);
    EXPECT_EQ(Ivi_DisposeInvalidationList(list), IVI_ERROR_UNKNOWN_MEMORY_PTR);
}

TEST_F(AttributeTest, CoercionsAreRecordedOnlyWhileAskedFor) {
    EngineSession recording("RecordCoercions=1");
    addDriverAttribute(recording);
    ASSERT_EQ(Ivi_SetAttrCoerceCallbackViInt32(recording, kChannelAttr, driverCoerce), VI_SUCCESS);
    model.coerceAdd = 1;
    ASSERT_EQ(Ivi_SetAttributeViInt32(recording, "0", kChannelAttr, 1, 5), VI_SUCCESS);
    const std::string expected = "Attribute QXFGEN_ATTR_TEST on channel 0 was coerced from 5 to 6.";
    ViChar record[128];
    // A buffer that is too small returns the size needed, here 64 characters plus the terminator,
    // and leaves the record in the queue, so the next call still gets it whole.
    EXPECT_EQ(Ivi_GetNextCoercionString(recording, 10, record), static_cast<ViStatus>(expected.size() + 1));
    ASSERT_EQ(Ivi_GetNextCoercionString(recording, sizeof record, record), VI_SUCCESS);
    EXPECT_EQ(record, expected);
    // The record was taken by the successful call. An empty queue is a success with an empty text,
    // not an error.
    EXPECT_EQ(Ivi_GetNextCoercionString(recording, sizeof record, record), VI_SUCCESS);
    EXPECT_STREQ(record, "");

    // This session was opened without RecordCoercions. coerceAdd is still 1, so 5 does become 6,
    // yet no record is kept, which an attribute id of 0 reports.
    ASSERT_EQ(Ivi_SetAttrCoerceCallbackViInt32(vi, kChannelAttr, driverCoerce), VI_SUCCESS);
    ASSERT_EQ(set("0", 5), VI_SUCCESS);
    IviCoercionInfo info{};
    ASSERT_EQ(Ivi_GetNextCoercionInfo(vi, &info), VI_SUCCESS);
    EXPECT_EQ(info.attributeId, 0u);
}

}  // namespace
}  // namespace ivitest
