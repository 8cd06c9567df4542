// The configuration, generation-control, error and utility functions as an application calls them: on a
// simulated session of the loaded plug-in, with the driver's own attribute table, read back through the
// IVI engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace {

// Calls the plug-in's exports and checks the returned status, the written outputs and the error
// information left behind. The SessionExports tests receive an open session, while the others work
// without one or open their own. Errors are kept with the session they concern, and those of a
// failed open with the thread, where handle 0 reads them. Tests that depend on that thread record
// clear it first, so that an earlier failure is not mistaken for their own. Tests that touch the
// simulated system reset it before and after, since it is shared.
constexpr ViStatus kErrorQueryNotSupported = static_cast<ViStatus>(0x3FFA0068);
constexpr ViAttr kMarkerEventTerminal = qxVelmarQXFgenPlugin::attributeId::kMarkerEventOutputTerminal;
constexpr ViAttr kReadyForStartTerminal =
    qxVelmarQXFgenPlugin::attributeId::kReadyForStartEventOutputTerminal;

// Reads through the IVI engine and not through the plug-in's own getter. The name may be a marker,
// or blank for a session-wide attribute. Warnings pass, as only a negative status counts as a
// failure, and the zeroed buffer makes a read that wrote nothing come back empty.
std::string terminal(ViSession vi, const char* name, ViAttr id) {
    ViChar value[256] = {};
    EXPECT_GE(Ivi_GetAttributeViString(vi, name, id, 0, sizeof value, value), 0) << name << " " << id;
    return value;
}

using SessionExports = qxtest::PluginSessionTest;

TEST_F(SessionExports, AnUnknownSignalIsRefusedAndNothingIsExported) {
    // The starting terminal is read and not assumed, so the test holds whatever the default is.
    const std::string before = terminal(vi, "", kReadyForStartTerminal);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, 104, "", "PXI_Trig0"), qxtest::kIviInvalidValue);
    EXPECT_EQ(terminal(vi, "", kReadyForStartTerminal), before);
    ViStatus stored = 0;
    // The refusal must also be stored on the session, where a later read of the error finds it.
    // The null pointers skip the parts that are not wanted.
    Ivi_GetErrorInfo(vi, &stored, VI_NULL, VI_NULL);
    EXPECT_EQ(stored, qxtest::kIviInvalidValue);
}

TEST_F(SessionExports, ABlankMarkerIdentifierExportsEveryMarkerAndASessionSignalIgnoresIt) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, QXFGEN_VAL_MARKER_EVENT, "", "PXI_Trig1"), VI_SUCCESS);
    for (const char* marker : {"Marker0", "Marker1", "Marker2", "Marker3"})
        EXPECT_EQ(terminal(vi, marker, kMarkerEventTerminal), "PXI_Trig1") << marker;
    // "Marker9" is not one of the session's markers, so a marker export refuses it. The next call
    // passes the same identifier with a session-wide signal and succeeds, because the identifier
    // is not looked at there.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, QXFGEN_VAL_MARKER_EVENT, "Marker9", "PXI_Trig2"),
              qxtest::kIviUnknownChannelName);
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, QXFGEN_VAL_READY_FOR_START_EVENT, "Marker9", "PXI_Trig2"),
        VI_SUCCESS);
    EXPECT_EQ(terminal(vi, "", kReadyForStartTerminal), "PXI_Trig2");
}

TEST_F(SessionExports, SessionWideSettingsIgnoreTheChannelString) {
    // One name is a real channel and the other is not, and both must give the same answer, since
    // these settings do not belong to a channel.
    for (const char* channels : {"1", "NoSuchChannel"}) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureTriggerMode)(vi, channels, 1), VI_SUCCESS) << channels;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureTriggerSource)(vi, channels, 1), VI_SUCCESS) << channels;
    }
    // Impedance is set per channel, so here the unknown name is refused.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputImpedance)(vi, "NoSuchChannel", 50.0),
              qxtest::kIviUnknownChannelName);
}

TEST_F(SessionExports, PerChannelSettingsReachEveryNamedChannel) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputEnabled)(vi, "", VI_FALSE), VI_SUCCESS);
    for (const char* channel : {"0", "1"}) {
        // Starting from VI_TRUE keeps an output that was not written from passing as the expected
        // VI_FALSE.
        ViBoolean enabled = VI_TRUE;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(
                      vi, channel, qxVelmarQXFgenPlugin::attributeId::kOutputEnabled, &enabled),
                  VI_SUCCESS);
        EXPECT_EQ(enabled, VI_FALSE) << channel;
    }
}

TEST_F(SessionExports, AnUnknownHandleIsReportedBeforeANullPointer) {
    // An offset from the open handle gives a number that belongs to no session. The first two
    // calls are wrong in two ways and must report the handle. The same calls on the open session
    // then show that the null pointer is refused too.
    const ViSession unknown = vi + 1000;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DefineUserStandardWaveform)(unknown, "", 4, VI_NULL),
              qxtest::kIviInvalidSessionHandle);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsDone)(unknown, VI_NULL), qxtest::kIviInvalidSessionHandle);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DefineUserStandardWaveform)(vi, "", 4, VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsDone)(vi, VI_NULL), qxtest::kIviNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_revision_query)(vi, VI_NULL, VI_NULL), qxtest::kIviNullPointer);
}

TEST_F(SessionExports, ASimulatedBoardIsDoneForEveryWait) {
    // -2 lies just below the lowest time accepted, as -1 is among the values that succeed below.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WaitUntilDone)(vi, -2), qxtest::kIviInvalidParameter);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
    for (ViInt32 maxTime : {-1, 0, 10})
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WaitUntilDone)(vi, maxTime), VI_SUCCESS) << maxTime;
    ViBoolean done = VI_FALSE;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsDone)(vi, &done), VI_SUCCESS);
}

TEST_F(SessionExports, ASimulatedBoardPassesItsSelfTestOnAFreshlyResetSession) {
    ViBoolean enabled = VI_FALSE;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(vi, "0", QXFGEN_ATTR_OUTPUT_ENABLED, &enabled),
              VI_SUCCESS);
    // The initial state is remembered and then reversed, so a reset can be seen whatever the
    // default is. If the output starts enabled, it is disabled here and must read enabled again
    // after the self test.
    const ViBoolean initial = enabled;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputEnabled)(vi, "", initial ? VI_FALSE : VI_TRUE),
              VI_SUCCESS);
    ViInt16 result = -1;
    ViChar message[256] = "stale";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_self_test)(vi, &result, message), VI_SUCCESS);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(message, "Self test passed");
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(vi, "0", QXFGEN_ATTR_OUTPUT_ENABLED, &enabled),
              VI_SUCCESS);
    EXPECT_EQ(enabled, initial) << "the session was reset";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_self_test)(vi + 1000, &result, message),
              qxtest::kIviInvalidSessionHandle);
}

TEST_F(SessionExports, ASimulatedBoardReportsItsGenerationState) {
    ViInt32 state = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetHardwareState)(vi, &state), VI_SUCCESS);
    EXPECT_EQ(state, 0);
    // Unlike IsDone, this call accepts a null output and still succeeds.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetHardwareState)(vi, VI_NULL), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetHardwareState)(vi + 1000, &state), qxtest::kIviInvalidSessionHandle);
}

TEST_F(SessionExports, ASampleClockAdjustmentBeyondItsBoundIsRefused) {
    // The bound holds in both directions: 1.0 and -1.0 are refused alike, and 0.0 passes.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(vi, 1.0), qxtest::kIviInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(vi, -1.0), qxtest::kIviInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(vi, 0.0), VI_SUCCESS);
}

TEST_F(SessionExports, DisableLeavesOutputsOffAndTheSessionCommitted) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Disable)(vi), VI_SUCCESS);
    // Both attributes are read on each channel, because disabling must turn off the digital
    // pattern as well as the analog output.
    for (ViAttr outputOrPattern : {qxVelmarQXFgenPlugin::attributeId::kOutputEnabled,
                                   qxVelmarQXFgenPlugin::attributeId::kDigitalPatternEnabled})
        for (const char* channel : {"0", "1"}) {
            ViBoolean enabled = VI_TRUE;
            EXPECT_EQ(Ivi_GetAttributeViBoolean(vi, channel, outputOrPattern, 0, &enabled), VI_SUCCESS);
            EXPECT_EQ(enabled, VI_FALSE) << outputOrPattern << " on " << channel;
        }
}

TEST_F(SessionExports, GetErrorWithSizeZeroKeepsTheErrorAndTheNextCallClearsIt) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, 104, "", ""), qxtest::kIviInvalidValue);
    ViStatus code = 0;
    // With size 0 the call returns the size needed, terminator included, and stores the code
    // without using up the error. A description of 30 characters gives 31.
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, 0, VI_NULL);
    ASSERT_GT(size, 1);
    EXPECT_EQ(code, qxtest::kIviInvalidValue);
    // The filler is not a terminator, so if the call failed to write one, strlen would count past
    // size - 1 and the check below would fail.
    std::string description(static_cast<std::size_t>(size), '\x7F');
    code = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, size, description.data()), VI_SUCCESS);
    EXPECT_EQ(code, qxtest::kIviInvalidValue);
    EXPECT_EQ(std::strlen(description.c_str()), static_cast<std::size_t>(size - 1));
    // The full read above used up the error, so nothing is left to size and the call returns 0.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, 0, VI_NULL), 0) << "cleared";
}

TEST_F(SessionExports, ARefusedErrorReadIsReportedOnItsSessionNotOnHandleZero) {
    Ivi_ClearErrorInfo(VI_NULL);
    ViStatus code = 0;
    // The negative size is itself an error, and it is stored on the session it was asked about.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, -1, VI_NULL), qxtest::kIviInvalidParameter);
    ViSession failedSession = 77;
    // The failed open leaves a second, different error under handle 0. With both in place, each
    // handle must return its own. ViRsrc is a pointer to non-const characters, hence the cast.
    const ViStatus failedOpen =
        QX_PLUGIN(qxFgenVelmar_init)(const_cast<ViRsrc>("NoSuchBoard"), VI_FALSE, VI_FALSE, &failedSession);
    ASSERT_LT(failedOpen, 0);
    EXPECT_GT(QX_PLUGIN(qxFgenVelmar_GetError)(VI_NULL, &code, 0, VI_NULL), 0);
    EXPECT_EQ(code, failedOpen) << "handle 0 holds the failed open";
    EXPECT_GT(QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, 0, VI_NULL), 0);
    EXPECT_EQ(code, qxtest::kIviInvalidParameter) << "the session holds its own refusal";
    // The reads above asked only for sizes and so kept the errors. The thread's record has to be
    // cleared explicitly, or a later test would find it.
    Ivi_ClearErrorInfo(VI_NULL);
}

TEST(UtilityExports, ANegativeSizeIsRefusedForNoSessionWithoutReadingItsError) {
    Ivi_ClearErrorInfo(VI_NULL);
    ViSession vi = 77;
    const ViStatus failed =
        QX_PLUGIN(qxFgenVelmar_init)(const_cast<ViRsrc>("NoSuchBoard"), VI_FALSE, VI_FALSE, &vi);
    // There has to be an error waiting, otherwise the refusal below could not be told apart from
    // having nothing to read.
    ASSERT_LT(failed, 0);
    ViStatus code = 0;
    ViChar text[8] = {};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(VI_NULL, &code, -5, text), qxtest::kIviInvalidParameter);
    EXPECT_EQ(text[0], '\0') << "nothing written";
    Ivi_ClearErrorInfo(VI_NULL);
}

// A failed open leaves its error with the thread; clearing handle 0 clears it, and is no failure of its own.
TEST(UtilityExports, ClearErrorOfHandleZeroClearsTheThreadsErrorInformation) {
    Ivi_ClearErrorInfo(VI_NULL);
    ViSession vi = 77;
    ASSERT_LT(QX_PLUGIN(qxFgenVelmar_init)(const_cast<ViRsrc>("NoSuchBoard"), VI_FALSE, VI_FALSE, &vi), 0);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearError)(VI_NULL), VI_SUCCESS);
    // Starting from -1 means that VI_SUCCESS has to come from the read itself.
    ViStatus code = -1;
    const std::string text = qxtest::errorText(VI_NULL, code);
    EXPECT_EQ(code, VI_SUCCESS) << "the thread still holds: " << text;
}

TEST(UtilityExports, ErrorMessagesAreCutToTheBufferAndSizedOnRequest) {
    const ViStatus code = qxtest::kIviInvalidSessionHandle;
    ViChar full[256] = {};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ErrorHandler)(VI_NULL, code, full), VI_SUCCESS);
    // The cut below keeps 9 characters, so the full text must be longer for anything to be cut.
    ASSERT_GT(std::strlen(full), 9u);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetErrorMessage)(VI_NULL, code, 0, VI_NULL),
              static_cast<ViStatus>(std::strlen(full) + 1));
    ViChar cut[16];
    std::memset(cut, 'x', sizeof cut);
    // A size of 10 leaves room for 9 characters and the terminator. cut[10] is the first character
    // beyond that size and must keep its filler.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetErrorMessage)(VI_NULL, code, 10, cut), VI_SUCCESS);
    EXPECT_EQ(std::string(cut), std::string(full, 9));
    EXPECT_EQ(cut[10], 'x');
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetErrorMessage)(VI_NULL, code, -1, cut), qxtest::kIviInvalidParameter);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetErrorMessage)(VI_NULL, code, 10, VI_NULL), qxtest::kIviNullPointer);
}

TEST(UtilityExports, TheErrorQueryHasNothingToReadForAnyHandle) {
    // None of these handles was opened by this test, and the answer must not depend on them.
    for (ViSession vi : {0u, 1u, 12345u}) {
        ViInt32 code = -1;
        ViChar message[256] = "stale";
        // The expected status is positive, so a check for negative values would miss it. Both
        // outputs are still written: the code becomes 0 and the stale message is emptied.
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_error_query)(vi, &code, message), kErrorQueryNotSupported);
        EXPECT_EQ(code, 0);
        EXPECT_STREQ(message, "");
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_error_query)(vi, VI_NULL, message), qxtest::kIviNullPointer);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_error_query)(vi, &code, VI_NULL), qxtest::kIviNullPointer);
    }
}

TEST(UtilityExports, TheGraphicalOpenReturnsTheFailureAndLeavesItsRecordAloneOnSuccess) {
    qxsysapi::testing::reset();
    ViSession vi = VI_NULL;
    ViChar record[512] = {};
    const ViStatus failed = QX_PLUGIN(GQ_qxFgenVelmar_init)(const_cast<ViRsrc>("NoSuchBoard"), VI_FALSE,
                                                            VI_FALSE, &vi, sizeof record, record);
    EXPECT_LT(failed, 0);
    // The failed open may have written to the record, so it gets a known text before the calls
    // that must leave it alone.
    std::strcpy(record, "untouched");
    // The test sets up no board in this slot, and the session opens because the options ask for
    // simulation.
    ASSERT_EQ(QX_PLUGIN(GQ_qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                         "Simulate=1,DriverSetup=Model:6634 (2CH)", &vi,
                                                         sizeof record, record),
              VI_SUCCESS);
    EXPECT_STREQ(record, "untouched");
    EXPECT_EQ(QX_PLUGIN(GQ_qxFgenVelmar_close)(vi, sizeof record, record), VI_SUCCESS);
    EXPECT_STREQ(record, "untouched");
    qxsysapi::testing::reset();
}

// The record could not take the description of a failure: the call is refused before it runs.
TEST(UtilityExports, TheGraphicalCallsRefuseANegativeRecordSizeBeforeTheyRun) {
    ViSession vi = VI_NULL;
    ViChar record[512] = "untouched";
    // If the size were checked only after opening, the caller would be left with a session from a
    // call that reported failure. vi must therefore still be null.
    EXPECT_EQ(QX_PLUGIN(GQ_qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>(""), VI_FALSE, VI_FALSE,
                                                         "Simulate=1", &vi, -1, record),
              qxtest::kIviInvalidParameter);
    EXPECT_EQ(vi, VI_NULL) << "opened";
    ViStatus code = 0;
    const std::string text = qxtest::errorText(VI_NULL, code);
    // The stored description has to name the parameter and the value refused, so that the caller
    // can tell which argument was wrong.
    EXPECT_NE(text.find("bufferSize"), std::string::npos) << text;
    EXPECT_NE(text.find("-1"), std::string::npos) << text;
    // The close needs a session that is really open. The refused close must leave it so, and the
    // ordinary close at the end succeeds only if it did.
    ASSERT_EQ(qxtest::PluginExports::open("", "Simulate=1", &vi), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(GQ_qxFgenVelmar_close)(vi, -1, record), qxtest::kIviInvalidParameter);
    EXPECT_STREQ(record, "untouched");
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_close)(vi), VI_SUCCESS) << "the refused close closed the session";
}

TEST_F(SessionExports, EngineUtilitiesForwardToTheSession) {
    // The same flag goes to both calls, so the lock taken by the first is released by the second.
    // The unlock that follows then has no lock to give back.
    ViBoolean hasLock = VI_FALSE;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_LockSession)(vi, &hasLock), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_UnlockSession)(vi, &hasLock), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_UnlockSession)(vi, VI_NULL), static_cast<ViStatus>(0xBFFF009C))
        << "an unlock without a lock is refused, never taken from the call's own";
    ViStatus code = VI_SUCCESS;
    // The refusal is looked up under handle 0, and the session must show no error of its own
    // afterwards.
    const std::string refusal = qxtest::errorText(VI_NULL, code);
    EXPECT_EQ(code, static_cast<ViStatus>(0xBFFF009C)) << "the refusal is the thread's own: " << refusal;
    // Only the code is wanted from this call, so the returned text is dropped.
    qxtest::errorText(vi, code);
    EXPECT_EQ(code, VI_SUCCESS) << "the session's error information does not wait for a lock";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetNextCoercionRecord)(vi, 0, VI_NULL), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InvalidateAllAttributes)(vi), VI_SUCCESS);
}

}  // namespace

namespace {

// Asks for a board's open-sessions document with different buffers. The stored size leaves out the
// terminator, so a document of 40 characters needs a buffer of 41: a size of 40 is refused and 41
// is accepted.
TEST(OpenSessionsInformation, TheDocumentNeedsRoomForItsTerminatorAndItsSizeIsAlwaysStored) {
    qxsysapi::testing::reset();
    qxsysapi::testing::FixtureBoard board =
        qxsysapi::testing::fixtureBoard(L"PXI1Slot2", 0x78DA, L"", L"1A2B");
    // The identifier that keys the board's sessions, and its presence.
    board.properties = {{0x1022000, GUID{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x5A}}},
                        {0x10002000, std::uint32_t{1}}};
    // The board must be in place before the first call, which looks it up by its resource name.
    qxsysapi::testing::setBoards({board});

    ViUInt64 needed = 0;
    // A real buffer is passed with size 0, so that a write in spite of that size would be seen.
    ViChar probe[1] = {'x'};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetOpenSessionsInformation)(const_cast<ViRsrc>("PXI1Slot2"), probe, 0,
                                                                 &needed),
              VI_SUCCESS);
    EXPECT_EQ(probe[0], 'x') << "nothing written for size 0";
    ASSERT_GT(needed, 2u);
    // One character longer than the document, and filled with a marker value. The last one shows
    // whether the refused call wrote a terminator beyond the size it was given.
    std::string document(needed + 1, '\x7F');
    ViUInt64 again = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetOpenSessionsInformation)(const_cast<ViRsrc>("PXI1Slot2"),
                                                                 document.data(), needed, &again),
              qxtest::kIviInvalidValue)
        << "a buffer too small is the caller's bufferSize, not the driver's memory";
    // The size is stored even when the call is refused, so a caller can allocate again and retry.
    EXPECT_EQ(again, needed);
    EXPECT_EQ(document[needed], '\x7F') << "no terminator past the buffer";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetOpenSessionsInformation)(const_cast<ViRsrc>("PXI1Slot2"),
                                                                 document.data(), needed + 1, &again),
              VI_SUCCESS);
    EXPECT_EQ(std::strlen(document.c_str()), needed);
    EXPECT_NE(document.find("\"sessions\""), std::string::npos) << document;

    // Cleared so that the size compared below must come from this call and not from the one
    // before.
    again = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetOpenSessionsInformation)(const_cast<ViRsrc>("PXI1Slot2"), VI_NULL, 0,
                                                                 &again),
              VI_SUCCESS)
        << "size 0 only asks for the size";
    EXPECT_EQ(again, needed);
    // A null buffer is accepted only together with size 0. Once a size is given, there must be
    // somewhere to write.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetOpenSessionsInformation)(const_cast<ViRsrc>("PXI1Slot2"), VI_NULL,
                                                                 needed + 1, &again),
              qxtest::kIviNullPointer);
    // The fixture board belongs to the shared simulated system and would otherwise still be there
    // for later tests.
    qxsysapi::testing::reset();
}

}  // namespace
