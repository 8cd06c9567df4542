// The error text of the driver, the IVI inherent utility functions and the graphical-environment wrappers.
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "api/ExportCallPath.h"
#include "api/OpenArguments.h"
#include "api/OptionStringLanguage.h"
#include "api/SelfTestReport.h"
#include "api/include/qxFgenVelmar.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/MessageLanguage.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/qxhtl/NameText.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "miivi/errors/NullParameter.h"
#include "miivi/errors/UnreadErrorSetAside.h"
#include "miivi/errors/ZylWrapper.h"
#include "miivi/session/LanguageAccessor.h"
#include "qxslid/SystemAPIDeviceInformationRetriever.h"
#include "qxslid/sessionInformationManager/SessionInformationJSONEncoder.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "session/LockstepLockController.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin::utilityExports {

constexpr ViStatus kErrorQueryNotSupported = qxerr::catalogue::WARN_NSUP_ERROR_QUERY.code;
constexpr ViInt32 kErrorMessageBufferSize = 256;

inline void refuseNegativeBufferSize(ViInt32 bufferSize) {
    hedera::parameterValidation::throwIfNegativeSize(bufferSize, "bufferSize");
}

inline std::int32_t languageOf(ViSession vi) {
    return miivi::getLanguageAccessor().getLanguage(miivi::IviWrapper(vi));
}

inline ViStatus errorMessageInto(std::int32_t language, ViStatus errorCode, ViInt32 bufferSize,
                                 ViChar* errorMessage) {
    refuseNegativeBufferSize(bufferSize);
    char text[kErrorMessageBufferSize] = {};
    miivi::errorAccessor().getErrorMessage(language, errorCode, text, kErrorReportFlags);
    const auto required = static_cast<ViInt32>(std::strlen(text) + 1);
    if (bufferSize == 0)
        return required;
    hedera::parameterValidation::throwIfNull(errorMessage, "errorDescription");
    const auto copied = static_cast<std::size_t>(std::min(bufferSize, required) - 1);
    std::memcpy(errorMessage, text, copied);
    errorMessage[copied] = '\0';
    return VI_SUCCESS;
}

inline OpenContext graphicalOpenContext(ViBoolean resetDevice) {
    hedera::parameterValidation::checkedFlag(resetDevice, "resetDevice");
    const std::int32_t language = qxzyl::detectHostLanguage();
    miivi::getLanguageAccessor().setDefaultLanguage(language);
    OpenContext context;
    context.resetDevice = resetDevice;
    context.language = language;
    context.openedFromGraphicalEnvironment = true;
    context.errorAccessor = &miivi::errorAccessor();
    return context;
}

// The graphical environment receives a failing (or warning) status of call as text in its error record:
// the call's own, for an earlier error of the thread that nobody read is set aside meanwhile and kept for
// GetError. A negative size refuses the call before it runs: the record could not take a description.
template <class Call>
ViStatus describedToCaller(ViInt32 bufferSize, ViChar* description, Call&& call) {
    if (bufferSize < 0)
        return exportCall::withoutSession([&] { refuseNegativeBufferSize(bufferSize); });
    miivi::IviWrapper noSession(VI_NULL);
    const miivi::UnreadErrorSetAside earlierError(noSession);
    const ViStatus status = call();
    if (status != VI_SUCCESS) {
        ViStatus primary = VI_SUCCESS;
        qxFgenVelmar_GetError(VI_NULL, &primary, bufferSize, description);
    }
    return status;
}

// The sessions of every process on the board of resourceName as a JSON document. The needed size (without
// the terminator) is stored also when the buffer is too small; a buffer of exactly that size has no room
// for the terminator and is refused too. A size of 0 only asks for that size: no buffer is needed.
inline void openSessionsInformation(const char* resourceName, char* infoJSON, std::uint64_t bufferSize,
                                    std::uint64_t* bufferSizeNeededInBytes) {
    hedera::parameterValidation::throwIfNull(bufferSizeNeededInBytes, "bufferSizeNeededInBytes");
    hedera::parameterValidation::throwIfNull(resourceName, "resourceName");
    if (bufferSize != 0)
        hedera::parameterValidation::throwIfNull(infoJSON, "infoJSON");
    qxerr::Status status;
    qxslid::SessionInformationManager* manager =
        qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
    qxerr::throwIfError(status);
    hedera::parameterValidation::throwIfNull(manager, "sessionInformationManagerPtr");
    const std::string name = qxsstutf8::nameInUtf8(resourceName, "resourceName");

    const qxslid::DeviceInformation device =
        qxslid::deviceInformationRetriever().getDeviceInformation(name.c_str(), status);
    std::uint64_t needed = 0;
    {
        qxslid::LockGuard guard(*manager, status);
        std::vector<qxslid::SessionInfoView> sessions;
        manager->getSessions(guard, device.deviceId, sessions, status);
        manager->writeBack(guard, status);
        if (!status.isError())
            qxslid::SessionInformationJSONEncoder().encode(sessions.data(), sessions.data() + sessions.size(),
                                                           infoJSON, bufferSize, needed, status);
    }
    *bufferSizeNeededInBytes = needed;
    qxerr::throwIfError(status);
}

}  // namespace qxVelmarQXFgenPlugin::utilityExports

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetOpenSessionsInformation(ViRsrc resourceName, ViChar* infoJSON,
                                                                      ViUInt64 bufferSize,
                                                                      ViUInt64* bufferSizeNeededInBytes) {
    static_assert(std::is_same_v<ViUInt64, std::uint64_t>);
    return qxVelmarQXFgenPlugin::exportCall::withoutSession([&] {
        qxVelmarQXFgenPlugin::utilityExports::openSessionsInformation(resourceName, infoJSON, bufferSize,
                                                                      bufferSizeNeededInBytes);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize,
                                                    ViChar* description) {
    using namespace qxVelmarQXFgenPlugin;
    // A negative size is refused before the error information is read, and reported on the handle asked
    // about: a refusal on a session must not mask the error of a failed open on handle 0.
    if (vi == VI_NULL)
        return exportCall::withoutSession([&] {
            utilityExports::refuseNegativeBufferSize(bufferSize);
            miivi::IviWrapper noSession(VI_NULL);
            return miivi::errorAccessor().getError(utilityExports::languageOf(VI_NULL), noSession, true,
                                                   errorCode, bufferSize, description, kErrorReportFlags);
        });
    return exportCall::onSession(vi, [&](Session& session) {
        utilityExports::refuseNegativeBufferSize(bufferSize);
        return session.getError(utilityExports::languageOf(vi), errorCode, bufferSize, description);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetErrorMessage(ViSession vi, ViStatus errorCode,
                                                           ViInt32 bufferSize, ViChar* errorMessage) {
    using namespace qxVelmarQXFgenPlugin;
    // Applications ask for the text of a failed open, which has no session, and of a call on a closed handle:
    // a handle without a session reads the message in the process's language.
    return exportCall::forAnyHandle(vi, [&] {
        return utilityExports::errorMessageInto(utilityExports::languageOf(vi), errorCode, bufferSize,
                                                errorMessage);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ErrorHandler(ViSession vi, ViStatus errorCode,
                                                        ViChar* errorMessage) {
    return qxFgenVelmar_GetErrorMessage(
        vi, errorCode, qxVelmarQXFgenPlugin::utilityExports::kErrorMessageBufferSize, errorMessage);
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_error_message(ViSession vi, ViStatus errorCode,
                                                         ViChar* errorMessage) {
    return qxFgenVelmar_ErrorHandler(vi, errorCode, errorMessage);
}

// The board keeps no error queue: nothing to read, for any handle.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_error_query(ViSession vi, ViInt32* errorCode,
                                                       ViChar* errorMessage) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::forAnyHandle(vi, [&] {
        hedera::parameterValidation::throwIfNull(errorCode, "errorCode");
        hedera::parameterValidation::throwIfNull(errorMessage, "errorMessage");
        *errorCode = 0;
        errorMessage[0] = '\0';
        return utilityExports::kErrorQueryNotSupported;
    });
}

// Handle 0 is the calling thread's own error information, as GetError reads it.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_ClearError(ViSession vi) {
    using namespace qxVelmarQXFgenPlugin;
    if (vi == VI_NULL)
        return exportCall::withoutSession([] { miivi::IviWrapper(VI_NULL).ClearErrorInfo(false); });
    return exportCall::onSession(vi, [](Session& session) { session.clearError(); });
}

// The self test starts from a freshly reset session, whatever its outcome.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_self_test(ViSession vi, ViInt16* testResult, ViChar* testMessage) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        hedera::parameterValidation::throwIfNull(testResult, "testResult");
        hedera::parameterValidation::throwIfNull(testMessage, "testMessage");
        session.reset();
        const std::shared_ptr<VelmarHardwareInterface> board = session.driverSession().getHardware();
        miivi::ZylWrapper translator;
        runSelfTest(*board, testResult, testMessage, session.language(), translator);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_revision_query(ViSession vi, ViChar* driverRevision,
                                                          ViChar* firmwareRevision) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        miivi::throwIfNull(driverRevision);
        miivi::throwIfNull(firmwareRevision);
        session.revisionQuery(driverRevision, firmwareRevision);
    });
}

// The engine utilities that only forward to the session's engine adapter, after the checks of their
// arguments; a positive engine result (the size a longer text needs) is not returned.
//   QX_ENGINE_UTILITY(export, parameters after vi, checks, engine call on the adapter)
#define QX_ENGINE_UTILITIES(QX_ENGINE_UTILITY)                                                      \
    QX_ENGINE_UTILITY(GetNextInterchangeWarning, (ViInt32 bufferSize, ViChar * interchangeWarning), \
                      utilityExports::refuseNegativeBufferSize(bufferSize),                         \
                      GetNextInterchangeCheckString(bufferSize, interchangeWarning, false))         \
    QX_ENGINE_UTILITY(ResetInterchangeCheck, (), , ResetInterchangeCheck(false))                    \
    QX_ENGINE_UTILITY(ClearInterchangeWarnings, (), , ClearInterchangeWarnings(false))              \
    QX_ENGINE_UTILITY(GetNextCoercionRecord, (ViInt32 bufferSize, ViChar * coercionRecord),         \
                      utilityExports::refuseNegativeBufferSize(bufferSize),                         \
                      GetNextCoercionString(bufferSize, coercionRecord, false))                     \
    QX_ENGINE_UTILITY(InvalidateAllAttributes, (), , InvalidateAllAttributes(false))

#define QX_EXPORT_PARAMETERS(...) (ViSession vi __VA_OPT__(, ) __VA_ARGS__)
#define QX_DEFINE_ENGINE_UTILITY(name, parameters, checks, engineCall)                  \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_##name QX_EXPORT_PARAMETERS parameters { \
        using namespace qxVelmarQXFgenPlugin;                                           \
        return exportCall::onSession(vi, [&](Session& session) {                        \
            checks;                                                                     \
            session.wrapper()->engineCall;                                              \
        });                                                                             \
    }
QX_ENGINE_UTILITIES(QX_DEFINE_ENGINE_UTILITY)
#undef QX_DEFINE_ENGINE_UTILITY
#undef QX_EXPORT_PARAMETERS
#undef QX_ENGINE_UTILITIES

extern "C" QX_EXPORT ViStatus qxFgenVelmar_LockSession(ViSession vi, ViBoolean* callerHasLock) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(
        vi, [&](Session& session) { session.wrapper()->LockSession(callerHasLock, false); });
}

// The release passes a close's bar, so that the application can let the close go on.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_UnlockSession(ViSession vi, ViBoolean* callerHasLock) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::pastCloseBar(
        vi, [&](Session& session) { session.wrapper()->UnlockSession(callerHasLock, false); });
}

namespace {
// The synchronisation library takes and releases a session's lock through these exports.
const bool kSessionLockFunctionsInstalled =
    (qxVelmarQXFgenPlugin::setSessionLockFunctions({&qxFgenVelmar_LockSession, &qxFgenVelmar_UnlockSession}),
     true);
}  // namespace

extern "C" QX_EXPORT ViStatus GQ_qxFgenVelmar_init(ViRsrc resourceName, ViBoolean, ViBoolean resetDevice,
                                                   ViSession* newVi, ViInt32 bufferSize,
                                                   ViChar* description) {
    using namespace qxVelmarQXFgenPlugin;
    return utilityExports::describedToCaller(bufferSize, description, [&] {
        return exportCall::withoutSession([&] {
            checkOpenArguments(resourceName, resetDevice);
            ViSessionManager::init(resourceName, utilityExports::graphicalOpenContext(resetDevice), newVi);
        });
    });
}

extern "C" QX_EXPORT ViStatus GQ_qxFgenVelmar_InitWithOptions(ViRsrc resourceName, ViBoolean,
                                                              ViBoolean resetDevice,
                                                              ViConstString optionString, ViSession* newVi,
                                                              ViInt32 bufferSize, ViChar* description) {
    using namespace qxVelmarQXFgenPlugin;
    return utilityExports::describedToCaller(bufferSize, description, [&] {
        return exportCall::withoutSession([&] {
            checkOpenArguments(resourceName, resetDevice, optionString);
            ViSessionManager::initWithOptionString(resourceName, optionString,
                                                   utilityExports::graphicalOpenContext(resetDevice), newVi);
        });
    });
}

extern "C" QX_EXPORT ViStatus GQ_qxFgenVelmar_InitializeWithChannels(
    ViRsrc resourceName, ViConstString channelName, ViBoolean resetDevice, ViConstString optionString,
    ViSession* newVi, ViInt32 bufferSize, ViChar* description) {
    using namespace qxVelmarQXFgenPlugin;
    return utilityExports::describedToCaller(bufferSize, description, [&] {
        return exportCall::withoutSession([&] {
            checkOpenArguments(resourceName, resetDevice, optionString);
            ViSessionManager::initializeWithChannels(resourceName, channelName, optionString,
                                                     utilityExports::graphicalOpenContext(resetDevice),
                                                     newVi);
        });
    });
}

extern "C" QX_EXPORT ViStatus GQ_qxFgenVelmar_close(ViSession vi, ViInt32 bufferSize, ViChar* description) {
    return qxVelmarQXFgenPlugin::utilityExports::describedToCaller(bufferSize, description, [vi] {
        qxerr::Status status;
        qxVelmarQXFgenPlugin::ViSessionManager::close(vi, status);
        return status.code;
    });
}

extern "C" QX_EXPORT ViStatus GQ_qxFgenVelmar_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize,
                                                       ViChar* description) {
    return qxFgenVelmar_GetError(vi, errorCode, bufferSize, description);
}

extern "C" QX_EXPORT ViStatus GQ_qxFgenVelmar_GetErrorMessage(ViSession vi, ViStatus errorCode,
                                                              ViInt32 bufferSize, ViChar* errorMessage) {
    return qxFgenVelmar_GetErrorMessage(vi, errorCode, bufferSize, errorMessage);
}
