// Error information per session and per thread for handle 0, status texts, parameter positions and
// interchange warnings.
#include <string>
#include <thread>

#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {
namespace {

// Holds the elaboration as an owned string, so the record outlives the local buffer it was read
// into.
struct ErrorRecord {
    ViStatus primary = 0;
    ViStatus secondary = 0;
    std::string elaboration;
};

// Reading clears the stored information, so a second call on the same handle reports VI_SUCCESS.
// Tests also call this to empty a record before or after their own checks.
ErrorRecord takeErrorInfo(ViSession vi) {
    ErrorRecord record;
    // The call is given no buffer size, so the buffer must have the full length the engine may
    // fill.
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE];
    EXPECT_EQ(Ivi_GetErrorInfo(vi, &record.primary, &record.secondary, elaboration), VI_SUCCESS);
    record.elaboration = elaboration;
    return record;
}

TEST(ErrorInfo, SessionsAndThreadsKeepTheirOwnInformation) {
    takeErrorInfo(VI_NULL);  // a refusal of an earlier test on this thread left its information
    EngineSession vi;
    ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_FALSE, IVI_ERROR_INVALID_VALUE, 7, "session text"), VI_SUCCESS);
    // This is set without overwrite, so an error still stored for this thread would be kept and
    // the last two checks would see the old code. That is why the record is emptied first.
    ASSERT_EQ(Ivi_SetErrorInfo(VI_NULL, VI_FALSE, IVI_ERROR_NULL_POINTER, 0, "thread text"), VI_SUCCESS);
    // Handle 0 means the calling thread's record: the new thread sees no error although the main
    // thread has just stored one.
    std::thread other([] {
        EXPECT_EQ(takeErrorInfo(VI_NULL).primary, VI_SUCCESS);
        // A handle that names no session is accepted here, and the checks after the join show that
        // neither the session nor the main thread's record took this text.
        EXPECT_EQ(Ivi_SetErrorInfo(12345, VI_FALSE, IVI_ERROR_CANNOT_RECOVER, 0, "other thread"), VI_SUCCESS);
    });
    // The join must come before the checks, so that the other thread's call has really happened by
    // then.
    other.join();

    ViInt32 primary = 0;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE];
    // The attribute reads come before takeErrorInfo, which would clear the values they look for.
    ASSERT_EQ(Ivi_GetAttributeViInt32(vi, "", IVI_ATTR_PRIMARY_ERROR, 0, &primary), VI_SUCCESS);
    ASSERT_EQ(
        Ivi_GetAttributeViString(vi, "", IVI_ATTR_ERROR_ELABORATION, 0, sizeof elaboration, elaboration),
        VI_SUCCESS);
    EXPECT_EQ(primary, IVI_ERROR_INVALID_VALUE);
    EXPECT_STREQ(elaboration, "session text");

    const ErrorRecord session = takeErrorInfo(vi);
    EXPECT_EQ(session.primary, IVI_ERROR_INVALID_VALUE);
    EXPECT_EQ(session.secondary, 7);
    EXPECT_EQ(session.elaboration, "session text");
    EXPECT_EQ(takeErrorInfo(vi).primary, VI_SUCCESS) << "reading clears";
    const ErrorRecord thread = takeErrorInfo(VI_NULL);
    EXPECT_EQ(thread.primary, IVI_ERROR_NULL_POINTER);
    EXPECT_EQ(thread.elaboration, "thread text");
}

TEST(ErrorInfo, HandleZeroReadsTheThreadsInformationThroughTheErrorAttributesOnly) {
    // Overwriting replaces whatever an earlier test left in this thread's record.
    ASSERT_EQ(Ivi_SetErrorInfo(VI_NULL, VI_TRUE, IVI_ERROR_NULL_POINTER, 7, "thread text"), VI_SUCCESS);
    ViInt32 primary = 0;
    ViInt32 secondary = 0;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE];
    EXPECT_EQ(Ivi_GetAttributeViInt32(VI_NULL, "", IVI_ATTR_PRIMARY_ERROR, 0, &primary), VI_SUCCESS);
    EXPECT_EQ(Ivi_GetAttributeViInt32(VI_NULL, "", IVI_ATTR_SECONDARY_ERROR, 0, &secondary), VI_SUCCESS);
    EXPECT_EQ(
        Ivi_GetAttributeViString(VI_NULL, "", IVI_ATTR_ERROR_ELABORATION, 0, sizeof elaboration, elaboration),
        VI_SUCCESS);
    EXPECT_EQ(primary, IVI_ERROR_NULL_POINTER);
    EXPECT_EQ(secondary, 7);
    EXPECT_STREQ(elaboration, "thread text");
    // Types are checked for handle 0 too: the primary error is an integer, so the string getter is
    // refused. An attribute outside the error information gets the invalid handle error instead.
    EXPECT_EQ(
        Ivi_GetAttributeViString(VI_NULL, "", IVI_ATTR_PRIMARY_ERROR, 0, sizeof elaboration, elaboration),
        IVI_ERROR_TYPES_DO_NOT_MATCH);
    EXPECT_EQ(Ivi_GetAttributeViInt32(VI_NULL, "", IVI_ATTR_CHANNEL_COUNT, 0, &primary),
              IVI_ERROR_INVALID_SESSION_HANDLE);
    EXPECT_EQ(takeErrorInfo(VI_NULL).primary, IVI_ERROR_NULL_POINTER) << "the reads do not clear it";
}

TEST(ErrorInfo, WithoutOverwriteAnErrorReplacesOnlyNothingOrAWarning) {
    // Each row stores first, then second with the given overwrite flag. Without overwrite, an
    // error replaces success or a warning, while a stored error stays and a stored warning is not
    // replaced by another warning. With overwrite, even a warning displaces an error.
    const struct {
        ViStatus first;
        ViStatus second;
        ViBoolean overwrite;
        ViStatus kept;
    } cases[] = {
        {VI_SUCCESS, IVI_ERROR_INVALID_VALUE, VI_FALSE, IVI_ERROR_INVALID_VALUE},
        {IVI_WARN_NSUP_RESET, IVI_ERROR_INVALID_VALUE, VI_FALSE, IVI_ERROR_INVALID_VALUE},
        {IVI_ERROR_INVALID_VALUE, IVI_WARN_NSUP_RESET, VI_FALSE, IVI_ERROR_INVALID_VALUE},
        {IVI_ERROR_INVALID_VALUE, IVI_ERROR_NULL_POINTER, VI_FALSE, IVI_ERROR_INVALID_VALUE},
        {IVI_WARN_NSUP_RESET, IVI_WARN_NSUP_SELF_TEST, VI_FALSE, IVI_WARN_NSUP_RESET},
        {IVI_ERROR_INVALID_VALUE, IVI_WARN_NSUP_RESET, VI_TRUE, IVI_WARN_NSUP_RESET},
    };
    EngineSession vi;
    for (const auto& c : cases) {
        // The forced overwrite makes the row start from its own first status, whatever the session
        // held.
        ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_TRUE, c.first, 0, "first"), VI_SUCCESS);
        ASSERT_EQ(Ivi_SetErrorInfo(vi, c.overwrite, c.second, 0, "second"), VI_SUCCESS);
        const ErrorRecord record = takeErrorInfo(vi);
        EXPECT_EQ(record.primary, c.kept) << c.first << " then " << c.second;
        // Code and text must come from the same call. The third row keeps its error, so the text
        // is "first"; the last row overwrites it, so the text is "second".
        EXPECT_EQ(record.elaboration, c.kept == c.first && c.first != c.second ? "first" : "second");
    }
}

TEST(ErrorInfo, LongElaborationsAreCutToTheEngineBuffer) {
    EngineSession vi;
    const std::string text(1500, 'e');
    ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_TRUE, -1, 0, text.c_str()), VI_SUCCESS);
    // One place of the buffer goes to the terminator, hence the size minus one.
    EXPECT_EQ(takeErrorInfo(vi).elaboration, text.substr(0, IVI_MAX_ELABORATION_BUF_SIZE - 1));
    ASSERT_EQ(Ivi_SetErrorInfo(vi, VI_TRUE, -1, 0, nullptr), VI_SUCCESS);
    // A null elaboration is stored as an empty text and replaces the long one.
    EXPECT_EQ(takeErrorInfo(vi).elaboration, "");
}

TEST(ErrorInfo, ParameterPositionsMapToTheirCodes) {
    for (ViInt32 position = 1; position <= 8; ++position) {
        // Position 1 gives VI_ERROR_PARAMETER1 itself and position 8 gives that code plus 7.
        EXPECT_EQ(Ivi_ParamPositionError(position), VI_ERROR_PARAMETER1 + position - 1);
    }
    EXPECT_EQ(VI_ERROR_PARAMETER1, static_cast<ViStatus>(0xBFFC0001));
    EXPECT_EQ(Ivi_ParamPositionError(0), IVI_ERROR_INVALID_PARAMETER);
}

TEST(ErrorInfo, StatusTextsComeFromTheEngineTable) {
    ViChar text[IVI_MAX_MESSAGE_BUF_SIZE];
    ASSERT_EQ(Ivi_GetErrorMessage(IVI_ERROR_INVALID_SESSION_HANDLE, text), VI_SUCCESS);
    EXPECT_STREQ(text, "The session handle is not valid.");
    // The status is a warning, yet the buffer is filled. As an unsigned 32-bit number, -77 is
    // 0x100000000 - 0x4D = 0xFFFFFFB3.
    EXPECT_EQ(Ivi_GetErrorMessage(-77, text), VI_WARN_UNKNOWN_STATUS);
    EXPECT_STREQ(text, "Unknown status code 0xFFFFFFB3.");
    ViChar small[8];
    // Size 0 with a null buffer asks for the needed size. The 8-byte buffer then returns the same
    // number and receives seven characters and a terminator.
    const ViStatus needed = Ivi_GetErrorMessageLocalized(IVI_ERROR_NULL_POINTER, "deu", 0, nullptr);
    EXPECT_EQ(Ivi_GetErrorMessageLocalized(IVI_ERROR_NULL_POINTER, "deu", sizeof small, small), needed);
    EXPECT_STREQ(small, "Null po");
    // The entry with a null text ends the table.
    const IviStringValueTableEntry driverTexts[] = {{-5, const_cast<ViString>("driver text")}, {0, nullptr}};
    EngineSession vi;
    ASSERT_EQ(Ivi_GetSpecificDriverStatusDesc(vi, -5, text, driverTexts), VI_SUCCESS);
    EXPECT_STREQ(text, "driver text");
}

TEST(InterchangeWarnings, AreQueuedWhileCheckingIsOn) {
    EngineSession checking("InterchangeCheck=1");
    ASSERT_EQ(Ivi_LogInterchangeWarning(checking, "first warning"), VI_SUCCESS);
    ASSERT_EQ(Ivi_LogInterchangeWarning2(checking, "0", IVI_ATTR_CACHE, "second"), VI_SUCCESS);
    ViChar text[32];
    // "first warning" has 13 characters, so 14 bytes are needed. The short read returns that size,
    // copies four characters and leaves the warning queued, which is why the next read gets it
    // whole.
    EXPECT_EQ(Ivi_GetNextInterchangeCheckString(checking, 5, text), 14);
    EXPECT_STREQ(text, "firs");
    ASSERT_EQ(Ivi_GetNextInterchangeCheckString(checking, sizeof text, text), VI_SUCCESS);
    EXPECT_STREQ(text, "first warning");
    ASSERT_EQ(Ivi_ResetInterchangeCheck(checking), VI_SUCCESS);
    // "second" is still unread here, so the empty text that follows shows that the queue was
    // dropped.
    ASSERT_EQ(Ivi_ClearInterchangeWarnings(checking), VI_SUCCESS);
    ASSERT_EQ(Ivi_GetNextInterchangeCheckString(checking, sizeof text, text), VI_SUCCESS);
    EXPECT_STREQ(text, "");

    EngineSession quiet;
    // Without the option, logging succeeds but queues nothing; the needed size of 1 is the
    // terminator of an empty text.
    ASSERT_EQ(Ivi_LogInterchangeWarning(quiet, "ignored"), VI_SUCCESS);
    EXPECT_EQ(Ivi_GetNextInterchangeCheckString(quiet, 0, nullptr), 1);
}

}  // namespace
}  // namespace ivitest
