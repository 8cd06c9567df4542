// Exported error-information, status-text and interchange-warning functions.
#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/detail/ErrorMessages.h"
#include "platform/ivi/detail/Text.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

// Runs body on the error information of vi: the session's under its lock, or the calling thread's for
// handle 0 and for handles the engine does not know.
template <class Fn>
ViStatus onErrorInfo(const char* function, ViSession vi, Fn&& body) {
    // Uses runCall rather than runOnSession because an unknown handle must still reach body, with
    // the thread's error information.
    return runCall(CallInfo{function, vi}, [&]() -> ViStatus {
        const SessionRef session(vi);
        if (!session)
            return body(threadErrorInfo());
        // Declared after the session reference, so it is destroyed first and the lock is released
        // while the reference still exists.
        SessionLockGuard guard(session->lock);
        // Without the lock the session's error information must not be touched, so the calling
        // thread's is used instead.
        return body(guard.held() ? session->errorInfo : threadErrorInfo());
    });
}

// Queues a warning text on the session if interchange checking is on. The channel name and
// attribute id go only into the call information, not into the stored text.
ViStatus logWarning(const char* function, ViSession vi, ViConstString channelName, ViAttr id,
                    ViConstString warning) {
    return runOnSession(CallInfo{function, vi, channelName, id}, [&](Session& session) -> ViStatus {
        // Checked before the option, so a null warning is an error even while checking is off.
        if (warning == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // With checking off the warning is dropped and the call still succeeds.
        if (session.option(IVI_ATTR_INTERCHANGE_CHECK))
            session.interchangeWarnings.emplace_back(warning);
        return VI_SUCCESS;
    });
}

}  // namespace

extern "C" {

ViStatus Ivi_SetErrorInfo(ViSession vi, ViBoolean overwrite, ViStatus primaryError, ViStatus secondaryError,
                          ViConstString errorElaboration) {
    return onErrorInfo("Ivi_SetErrorInfo", vi, [&](ErrorInfo& info) {
        info.set(overwrite != VI_FALSE, primaryError, secondaryError, errorElaboration);
        return VI_SUCCESS;
    });
}

// Reading also clears: a second call finds the cleared state. Each output may be null, and a value
// skipped that way is lost too.
ViStatus Ivi_GetErrorInfo(ViSession vi, ViStatus* primaryError, ViStatus* secondaryError,
                          ViChar errorElaboration[]) {
    return onErrorInfo("Ivi_GetErrorInfo", vi, [&](ErrorInfo& info) {
        if (primaryError)
            *primaryError = info.primary;
        if (secondaryError)
            *secondaryError = info.secondary;
        if (errorElaboration)
            copyToFixedBuffer(info.elaboration, errorElaboration, IVI_MAX_ELABORATION_BUF_SIZE);
        // Must stay after the copies above, which read from the same object.
        info.clear();
        return VI_SUCCESS;
    });
}

ViStatus Ivi_ClearErrorInfo(ViSession vi) {
    return onErrorInfo("Ivi_ClearErrorInfo", vi, [](ErrorInfo& info) {
        info.clear();
        return VI_SUCCESS;
    });
}

ViStatus Ivi_GetErrorMessage(ViStatus statusCode, ViChar errorMessage[]) {
    return runCall(CallInfo{"Ivi_GetErrorMessage"}, [&]() -> ViStatus {
        if (errorMessage == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // The qualifier is needed because the parameter errorMessage hides the function of that
        // name.
        copyToFixedBuffer(iviengine::errorMessage(statusCode), errorMessage, IVI_MAX_MESSAGE_BUF_SIZE);
        // An unknown code still fills the buffer. Only the returned warning tells the caller that
        // the code was not recognised.
        return knownErrorMessage(statusCode) ? VI_SUCCESS : VI_WARN_UNKNOWN_STATUS;
    });
}

ViStatus Ivi_GetErrorMessageLocalized(ViStatus statusCode, ViConstString, ViInt32 bufferSize,
                                      ViChar errorMessage[]) {
    return runCall(CallInfo{"Ivi_GetErrorMessageLocalized"}, [&] {
        return copyToBuffer(iviengine::errorMessage(statusCode), bufferSize, errorMessage);
    });
}

ViStatus Ivi_ParamPositionError(ViInt32 parameterPosition) {
    return runCall(CallInfo{"Ivi_ParamPositionError"}, [&] {
        // Positions 1 to 8 map onto consecutive codes starting at VI_ERROR_PARAMETER1. Position 3
        // gives VI_ERROR_PARAMETER1 + 2, while 0 and 9 give IVI_ERROR_INVALID_PARAMETER.
        const bool known = parameterPosition >= 1 && parameterPosition <= 8;
        return known ? VI_ERROR_PARAMETER1 + (parameterPosition - 1) : IVI_ERROR_INVALID_PARAMETER;
    });
}

// Hands out the oldest queued warning, or an empty string once the queue is empty.
ViStatus Ivi_GetNextInterchangeCheckString(ViSession vi, ViInt32 bufferSize, ViChar interchangeWarning[]) {
    return runOnSession(CallInfo{"Ivi_GetNextInterchangeCheckString", vi}, [&](Session& session) -> ViStatus {
        auto& warnings = session.interchangeWarnings;
        const ViStatus status =
            copyToBuffer(warnings.empty() ? "" : warnings.front(), bufferSize, interchangeWarning);
        // The warning is removed only on exactly VI_SUCCESS. Any other status, positive ones
        // included, keeps it at the front so that the caller can ask again.
        if (status == VI_SUCCESS && !warnings.empty())
            warnings.pop_front();
        return status;
    });
}

ViStatus Ivi_ClearInterchangeWarnings(ViSession vi) {
    return runOnSession(CallInfo{"Ivi_ClearInterchangeWarnings", vi}, [](Session& session) {
        session.interchangeWarnings.clear();
        return VI_SUCCESS;
    });
}

ViStatus Ivi_ResetInterchangeCheck(ViSession vi) {
    return runOnSession(CallInfo{"Ivi_ResetInterchangeCheck", vi}, [](Session&) { return VI_SUCCESS; });
}

// Has no channel or attribute to report, so it passes null and 0 for them.
ViStatus Ivi_LogInterchangeWarning(ViSession vi, ViConstString warning) {
    return logWarning("Ivi_LogInterchangeWarning", vi, nullptr, 0, warning);
}

ViStatus Ivi_LogInterchangeWarning2(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                    ViConstString warning) {
    return logWarning("Ivi_LogInterchangeWarning2", vi, channelName, attributeId, warning);
}

}  // extern "C"
