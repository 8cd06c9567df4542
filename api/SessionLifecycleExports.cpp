// Opening, resetting and closing sessions.
#include "api/ExportCallPath.h"
#include "api/OpenArguments.h"
#include "api/OptionStringLanguage.h"
#include "api/include/qxFgenVelmar.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "miivi/session/CloseFunction.h"

using namespace qxVelmarQXFgenPlugin;

namespace {

// Gathers what the open functions of the session manager share. The flag is checked here as well
// because IviInit comes this way without calling checkOpenArguments.
OpenContext openContext(ViBoolean resetDevice, std::int32_t language) {
    hedera::parameterValidation::checkedFlag(resetDevice, "resetDevice");
    OpenContext context;
    context.resetDevice = resetDevice;
    context.language = language;
    context.errorAccessor = &miivi::errorAccessor();
    return context;
}

// *newVi is 0 after every failure, one of the option string's language included.
void clearNewVi(ViSession* newVi) {
    if (newVi != nullptr)
        *newVi = VI_NULL;
}

// The auto-close calls qxFgenVelmar_close until the application installs its own close function.
const bool closeFunctionInstalled =
    (miivi::storePointer(miivi::closeFunctionPointer, &qxFgenVelmar_close), true);

}  // namespace

// Opens without an option string, so the language is fixed at 0, English. The unnamed ViBoolean is
// accepted for the signature and never read.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_init(ViRsrc resourceName, ViBoolean, ViBoolean resetDevice,
                                                ViSession* newVi) {
    return exportCall::withoutSession([&] {
        checkOpenArguments(resourceName, resetDevice);
        ViSessionManager::init(resourceName, openContext(resetDevice, 0), newVi);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_InitWithOptions(ViRsrc resourceName, ViBoolean,
                                                           ViBoolean resetDevice, ViConstString optionString,
                                                           ViSession* newVi) {
    return exportCall::withoutSession([&] {
        // Cleared ahead of the checks, since a null option string or an unknown language throws
        // before the session manager is given newVi.
        clearNewVi(newVi);
        checkOpenArguments(resourceName, resetDevice, optionString);
        // The language is settled before the open because the context carries it; a code such as
        // "fr" gives 1, and an unknown one ends the call with no open attempted.
        const std::int32_t language = parseOptionStringForInit(optionString);
        ViSessionManager::initWithOptionString(resourceName, optionString, openContext(resetDevice, language),
                                               newVi);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_InitializeWithChannels(ViRsrc resourceName,
                                                                  ViConstString channelName,
                                                                  ViBoolean resetDevice,
                                                                  ViConstString optionString,
                                                                  ViSession* newVi) {
    return exportCall::withoutSession([&] {
        clearNewVi(newVi);
        checkOpenArguments(resourceName, resetDevice, optionString);
        const std::int32_t language = parseOptionStringForInit(optionString);
        // channelName is passed on as given; the argument check above covers only the other
        // inputs.
        ViSessionManager::initializeWithChannels(resourceName, channelName, optionString,
                                                 openContext(resetDevice, language), newVi);
    });
}

// Reports through a status object instead of the onSession path the resets use, and returns just
// its code. Its signature has to stay that of the close function pointer, which is set to this
// function at load.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_close(ViSession vi) {
    qxerr::Status status;
    ViSessionManager::close(vi, status);
    return status.code;
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_reset(ViSession vi) {
    return exportCall::onSession(vi, [](Session& session) { session.reset(); });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ResetWithDefaults(ViSession vi) {
    return exportCall::onSession(vi, [](Session& session) { session.resetWithDefaults(); });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ResetDevice(ViSession vi) {
    return exportCall::onSession(vi, [](Session& session) { session.resetDevice(); });
}

// Initialises a session handle the caller already has, so vi is passed by value and there is no
// output to clear. It runs under the session lock without being handed a Session, and uses an
// empty option string and language 0.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_IviInit(ViRsrc resourceName, ViBoolean, ViBoolean resetDevice,
                                                   ViSession vi) {
    // The context is built inside the lambda so that a refused reset flag is thrown within the
    // export call path.
    return exportCall::underSessionLock(
        vi, [&] { ViSessionManager::iviInit(resourceName, "", vi, openContext(resetDevice, 0)); });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_IviClose(ViSession vi) {
    return exportCall::onSession(vi, [vi](Session&) {
        // Closing works on a wrapper built from vi, which is why the Session argument stays
        // unnamed.
        miivi::IviWrapper wrapper(vi);
        ViSessionManager::closeSession(wrapper);
    });
}

// Replaces the close function stored at load. The pointer is stored as given, null included, and
// the call reports success in every case.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_SetCloseFunctionPointer(ViStatus (*closeFunction)(ViSession)) {
    miivi::storePointer(miivi::closeFunctionPointer, closeFunction);
    return VI_SUCCESS;
}
