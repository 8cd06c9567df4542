// The adapter's status policy, its thrown exception, the allocation-free success path and the
// resource-name resolution.
#include "miivi/iviwrapper/IviWrapper.h"

#include <gmock/gmock.h>

#include <string>

#include "miivi/iviwrapper/IviWrapperFactory.h"
#include "miivi/iviwrapper/ResourceName.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/support/CountingNew.h"

namespace miivitest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests how IviWrapper treats the status of an engine call: success is returned, a warning is
// returned after being recorded through Ivi_SetErrorInfo, and an error is thrown as a
// qxerr::Exception. Passing true for noThrow turns off both the recording and the throwing. The
// status tests inject a fault into one engine function, call the adapter, and compare the call log
// and the session's record with what the rule allows. The later tests cover the factory and the
// resolution of resource names, which goes through the same adapter.
constexpr ViStatus kWarning = 0x3FFA0001;
constexpr ViStatus kEngineError = IVI_ERROR_INVALID_VALUE;

TEST(IviWrapper, SuccessIsOneEngineCall) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    // Opened after the session, so the calls that set the session up do not appear in the log.
    ivitesting::ScopedCallLog log;
    EXPECT_EQ(wrapper.ValidateSession(false), VI_SUCCESS);
    EXPECT_THAT(calledFunctions(log), ElementsAre("Ivi_ValidateSession"));
    EXPECT_EQ(wrapper.getSession(), static_cast<ViSession>(vi));
}

TEST(IviWrapper, AWarningIsRecordedOnceOnTheAdaptersHandleUnlessNoThrow) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ivitesting::ScopedFaults faults;
    {
        faults.inject("Ivi_ApplyDefaultSetup", kWarning);
        ivitesting::ScopedCallLog log;
        EXPECT_EQ(wrapper.ApplyDefaultSetup(false), kWarning);
        EXPECT_THAT(calledFunctions(log), ElementsAre("Ivi_ApplyDefaultSetup", "Ivi_SetErrorInfo"));
        // Taking the record clears it, which lets the next block prove with VI_SUCCESS that
        // noThrow recorded nothing.
        const ErrorRecord recorded = takeErrorInfo(vi);
        EXPECT_EQ(recorded.primary, kWarning);
        EXPECT_EQ(recorded.secondary, 0);
        EXPECT_EQ(recorded.elaboration, "");
    }
    {
        faults.inject("Ivi_ApplyDefaultSetup", kWarning);
        ivitesting::ScopedCallLog log;
        EXPECT_EQ(wrapper.ApplyDefaultSetup(true), kWarning);
        EXPECT_THAT(calledFunctions(log), ElementsAre("Ivi_ApplyDefaultSetup"));
        EXPECT_EQ(takeErrorInfo(vi).primary, VI_SUCCESS);
    }
    {
        // A sessionless function's warning goes to the adapter's handle, without overwriting an error.
        ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_FALSE, kEngineError, 0, "kept"), VI_SUCCESS);
        faults.inject("Ivi_CheckBooleanRange", kWarning);
        EXPECT_EQ(wrapper.CheckBooleanRange(VI_TRUE, IVI_ATTR_CACHE, false), kWarning);
        const ErrorRecord recorded = takeErrorInfo(vi);
        EXPECT_EQ(recorded.primary, kEngineError);
        EXPECT_EQ(recorded.elaboration, "kept");
    }
}

TEST(IviWrapper, AWarningOfSetErrorInfoIsRecordedWithASecondCall) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_SetErrorInfo", kWarning);
    ivitesting::ScopedCallLog log;
    EXPECT_EQ(wrapper.SetErrorInfo(VI_FALSE, kEngineError, 0, "text", false), kWarning);
    // The first call is the one the test asked for and returns the injected warning; the second
    // records that warning. That there is no third call shows that recording does not set off
    // another recording.
    EXPECT_THAT(calledFunctions(log), ElementsAre("Ivi_SetErrorInfo", "Ivi_SetErrorInfo"));
}

TEST(IviWrapper, AnEngineErrorThrowsTheEngineStatusForTheDriversTranslator) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ViChar buffer[8];
    ViInt32 entries = 0;
    // Three methods with different parameters go through the same checks. The name must be that of
    // the engine function the call reaches, or the fault would miss it and the log would not
    // match.
    const struct {
        const char* function;
        std::function<ViStatus(bool noThrow)> call;
    } operations[] = {
        {"Ivi_ApplyDefaultSetup", [&](bool noThrow) { return wrapper.ApplyDefaultSetup(noThrow); }},
        {"Ivi_GetRangeTableNumEntries",
         [&](bool noThrow) { return wrapper.GetRangeTableNumEntries(VI_NULL, &entries, noThrow); }},
        {"Ivi_GetAttributeViString",
         [&](bool noThrow) {
             return wrapper.GetAttributeViString("", IVI_ATTR_DRIVER_SETUP, 0, sizeof buffer, buffer,
                                                 noThrow);
         }},
    };
    ivitesting::ScopedFaults faults;
    std::string previousLine;
    for (const auto& operation : operations) {
        faults.inject(operation.function, kEngineError);
        EXPECT_EQ(operation.call(true), kEngineError) << operation.function;

        // The noThrow call above used up the fault, so it is armed again for the throwing call.
        faults.inject(operation.function, kEngineError);
        // Opened only now, so that it holds the throwing call alone.
        ivitesting::ScopedCallLog log;
        const qxerr::Exception thrown = thrownBy([&] { operation.call(false); });
        EXPECT_EQ(thrown.code(), kEngineError);
        const std::string detail = thrown.status().detailText();
        EXPECT_THAT(detail, HasSubstr(R"("error_constant":"error")"));
        EXPECT_THAT(detail, HasSubstr(R"("component":"qx6634qxfgenplugin")"));
        EXPECT_THAT(detail, HasSubstr(R"("translator":"zylator_qxFgen")"));
        EXPECT_THAT(detail, HasSubstr(R"("ordered_data":[])"));
        EXPECT_THAT(calledFunctions(log), ElementsAre(operation.function)) << "an error is not recorded";
        // Takes the quoted key and the six characters after it, enough to include the line number.
        // If the key were absent, substr would throw std::out_of_range and the test would fail.
        // Only neighbouring operations are compared, the first of them with an empty string.
        const std::string line = detail.substr(detail.find("\"line\""), 12);
        EXPECT_NE(line, previousLine) << "each operation throws from its own line";
        previousLine = line;
    }
}

TEST(IviWrapper, ABufferSizeAnswerIsReturnedWithoutBeingRecorded) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ivitesting::ScopedFaults faults;
    // A string read answers a positive number as the buffer size it needs. kWarning is positive
    // too, so the sign alone does not make a warning; recording this 12 would leave an entry on
    // the session after an ordinary size query.
    faults.inject("Ivi_GetAttributeViString", 12);
    ivitesting::ScopedCallLog log;
    EXPECT_EQ(wrapper.GetAttributeViString("", IVI_ATTR_DRIVER_SETUP, 0, 0, VI_NULL, false), 12);
    EXPECT_THAT(calledFunctions(log), ElementsAre("Ivi_GetAttributeViString"));
}

TEST(IviWrapper, PassThroughOperationsReturnTheEngineResultUnchanged) {
    EngineSession vi("Simulate=1");
    miivi::IviWrapper wrapper(vi);
    ivitesting::ScopedCallLog log;
    // These methods have no noThrow argument. The error is returned and not thrown, and the
    // VI_TRUE of the next call, which is 1, is not mistaken for a warning: the log shows no
    // Ivi_SetErrorInfo.
    EXPECT_EQ(wrapper.IviFgen_InterchangeCheck(), IVI_ERROR_FUNCTION_NOT_SUPPORTED);
    EXPECT_EQ(wrapper.Simulating(), VI_TRUE);
    EXPECT_EQ(wrapper.AttributeWasSetByUser("", IVI_ATTR_CACHE), VI_FALSE);
    EXPECT_THAT(calledFunctions(log),
                ElementsAre("IviFgen_InterchangeCheck", "Ivi_Simulating", "Ivi_AttributeWasSetByUser"));
}

TEST(IviWrapper, TheSuccessPathAllocatesNothing) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ViInt32 channelCount = -1;
    ViBoolean coerced = VI_FALSE;
    // All calls pass false for noThrow, the mode in which the adapter may record or throw. Lock
    // and unlock come in pairs, so the 101 rounds leave the session's lock balanced.
    const auto calls = [&] {
        wrapper.ValidateSession(false);
        wrapper.LockSession(VI_NULL, false);
        wrapper.GetAttributeViInt32("", IVI_ATTR_CHANNEL_COUNT, 0, &channelCount, false);
        wrapper.UnlockSession(VI_NULL, false);
        wrapper.CoerceBoolean(VI_TRUE, &coerced, false);
    };
    calls();  // the engine's own first-use state
    // No expectation stands between the two counts, because the test framework could allocate
    // memory itself.
    const long before = qxtest::operatorNewCalls();
    for (int i = 0; i < 100; ++i)
        calls();
    EXPECT_EQ(qxtest::operatorNewCalls() - before, 0);
    // No channel table was built for this session, so the engine writes 0 over the initial -1.
    EXPECT_EQ(channelCount, 0);
    EXPECT_EQ(coerced, VI_TRUE);
}

TEST(IviWrapperFactory, CreatesAnAdapterForTheHandle) {
    // The test only reads the handle back and makes no engine call with it, so 42 need not be an
    // open session.
    const auto wrapper = miivi::IviWrapperFactory().create(42);
    EXPECT_EQ(wrapper->getSession(), 42u);
}

TEST(ResourceName, ResolvesLogicalNamesThroughTheEngine) {
    ivitesting::ScopedLogicalName logical(logicalName("MyFgen", "PXI1Slot2", "Simulate=1"));
    // Names are resolved before a session exists, so the adapter works here without a handle.
    miivi::IviWrapper wrapper(VI_NULL);
    {
        // A null or empty name is answered with an empty text, and the empty log shows that the
        // engine is not asked.
        ivitesting::ScopedCallLog log;
        EXPECT_EQ(miivi::resolveResourceName(nullptr, wrapper), "");
        EXPECT_EQ(miivi::resolveResourceName("", wrapper), "");
        EXPECT_TRUE(log.records().empty());
    }
    // A name that is not a logical name comes back as it was given.
    EXPECT_EQ(miivi::resolveResourceName("PXI1Slot5", wrapper), "PXI1Slot5");
    EXPECT_EQ(miivi::resolveResourceName("MyFgen", wrapper), "PXI1Slot2");

    const miivi::ResolvedResource logicalName = miivi::getInfoFromResourceName("MyFgen", "Cache=0", wrapper);
    EXPECT_TRUE(logicalName.isLogicalName);
    EXPECT_EQ(logicalName.resourceName, "PXI1Slot2");
    // The options of the logical name must be part of the result; how they are joined with the
    // caller's Cache=0 is left open. For a plain resource, as below, the caller's options come
    // back unchanged.
    EXPECT_THAT(logicalName.optionString, HasSubstr("Simulate=1"));
    const miivi::ResolvedResource plain = miivi::getInfoFromResourceName("PXI1Slot5", "Cache=0", wrapper);
    EXPECT_FALSE(plain.isLogicalName);
    EXPECT_EQ(plain.optionString, "Cache=0");
}

// An engine that calls every name a logical name with a flag other than VI_TRUE.
struct OddFlagEngine : miivi::IviWrapper {
    OddFlagEngine() : IviWrapper(VI_NULL) {}
    ViStatus GetInfoFromResourceName(ViConstRsrc, ViConstString, ViChar* resource, ViChar* options,
                                     ViBoolean* isLogicalName, bool) override {
        // Both texts end with a terminator, as the function reading these buffers expects C
        // strings.
        std::snprintf(resource, IVI_MAX_RESOURCE_NAME_BUF_SIZE, "PXI1Slot9");
        std::snprintf(options, IVI_MAX_RESOURCE_NAME_BUF_SIZE, "Simulate=1");
        *isLogicalName = 2;
        return VI_SUCCESS;
    }
};

TEST(ResourceName, OnlyVI_TRUEReportsALogicalName) {
    OddFlagEngine engine;
    const miivi::ResolvedResource resolved = miivi::getInfoFromResourceName("Any", "", engine);
    EXPECT_EQ(resolved.resourceName, "PXI1Slot9");
    EXPECT_EQ(resolved.optionString, "Simulate=1");
    // The flag 2 would pass as true in a plain condition, but it is not equal to VI_TRUE, which is
    // 1. The name and the options are still taken over, and only isLogicalName is false.
    EXPECT_FALSE(resolved.isLogicalName);
}

TEST(ResourceName, AnEngineErrorThrows) {
    miivi::IviWrapper wrapper(VI_NULL);
    ivitesting::ScopedFaults faults;
    // The failure must reach the caller as an exception. Returning the name unchanged would look
    // the same as the successful answer for a plain resource.
    faults.inject("Ivi_GetInfoFromResourceName", IVI_ERROR_RESOURCE_UNKNOWN);
    EXPECT_EQ(thrownBy([&] { miivi::resolveResourceName("PXI1Slot5", wrapper); }).code(),
              IVI_ERROR_RESOURCE_UNKNOWN);
}

}  // namespace
}  // namespace miivitest
