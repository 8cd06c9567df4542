// The test controls of the stand-in: fault injection and the call log.
#include <string>

#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {
namespace {

TEST(TestingHooks, InjectedFaultsAnswerInsteadOfTheEngineForTheGivenCount) {
    EngineSession vi;
    DriverModel model;
    addDriverAttribute(vi);
    ivitesting::ScopedFaults faults;
    // The count of 2 covers exactly the next two calls. The third identical call below reaches the
    // engine and succeeds.
    faults.inject("Ivi_SetAttributeViInt32", IVI_ERROR_OUT_OF_MEMORY, 2);
    EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "0", kChannelAttr, 1, 4), IVI_ERROR_OUT_OF_MEMORY);
    EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "0", kChannelAttr, 1, 4), IVI_ERROR_OUT_OF_MEMORY);
    // Neither faulted call got as far as the driver model, so the fault replaces the whole call
    // and not just its return value.
    EXPECT_TRUE(model.calls.empty());
    EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "0", kChannelAttr, 1, 4), VI_SUCCESS);

    // With a count of -1 the fault does not run out by itself. It goes on answering until
    // clearFaults.
    faults.inject("Ivi_LockSession", IVI_WARN_NSUP_RESET, -1);
    EXPECT_EQ(Ivi_LockSession(vi, nullptr), IVI_WARN_NSUP_RESET);
    EXPECT_EQ(Ivi_LockSession(vi, nullptr), IVI_WARN_NSUP_RESET);
    ivitesting::clearFaults();
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_ERROR_SESN_NLOCKED) << "a faulted lock takes nothing";
}

TEST(TestingHooks, CallLogRecordsCallsWithTheirArgumentsWhileOn) {
    EngineSession vi;
    DriverModel model;
    addDriverAttribute(vi);
    ViInt32 value = 0;
    // This read comes before the log is switched on, so it must not appear among the three records
    // below.
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "1", kChannelAttr, 1, &value), VI_SUCCESS);
    {
        ivitesting::ScopedCallLog log;
        ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "0", kChannelAttr, 1, 4), VI_SUCCESS);
        ASSERT_EQ(Ivi_SetAttributeViString(vi, "", IVI_ATTR_INSTRUMENT_MODEL, 0, "QX ZEDo-6634 (2CH)"),
                  VI_SUCCESS);
        Ivi_Simulating(vi);
        const auto records = log.records();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0].function, "Ivi_SetAttributeViInt32");
        EXPECT_EQ(records[0].vi, static_cast<ViSession>(vi));
        EXPECT_EQ(records[0].channelName, "0");
        EXPECT_EQ(records[0].attributeId, kChannelAttr);
        EXPECT_EQ(records[0].value, "4");
        // String values are logged inside double quotes, while the integer above is logged as a
        // bare 4.
        EXPECT_EQ(records[1].value, "\"QX ZEDo-6634 (2CH)\"");
        EXPECT_EQ(records[2].function, "Ivi_Simulating");
    }
    // The end of the ScopedCallLog scope must leave the global log empty.
    EXPECT_TRUE(ivitesting::callLog().empty());
}

}  // namespace
}  // namespace ivitest
