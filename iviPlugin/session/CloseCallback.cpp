#include "iviPlugin/session/CloseCallback.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "miivi/attributes/IviSessionLock.h"
#include "miivi/errors/UnreadErrorSetAside.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "miivi/session/CloseFunction.h"
#include "qxslid/SetupErrors.h"

namespace qxVelmarQXFgenPlugin {

// The close runs on behalf of another call (an open replacing an older session, a watcher): its failure is
// answered to that call, and must not stand in this thread's error information as that call's own.
std::int32_t closeThroughSlot(std::uint32_t sessionHandle, qxslid::CloseClaimInterface* claim) {
    const auto vi = static_cast<ViSession>(sessionHandle);
    if (claim) {
        const miivi::IviSessionLockBy session(vi, claim->sessionBy());
        if (!session.held() || !claim->claim())
            return qxerr::catalogue::qxapalerr_timeout.code;
        return closeThroughSlot(sessionHandle, nullptr);
    }
    if (const miivi::CloseFunction close = miivi::closeFunctionPointer.load()) {
        miivi::IviWrapper noSession(VI_NULL);
        const miivi::UnreadErrorSetAside callersError(noSession);
        const std::int32_t code = close(vi);
        noSession.ClearErrorInfo(true);
        return code;
    }
    qxerr::Status status;
    reportCloseFunctionNotSet(status);
    return status.code;
}

void reportCloseFunctionNotSet(qxerr::Status& status) {
    qxslid::addElaboration(qxslid::raiseSoftwareFault(status), status,
                           "You must set the CloseFunctionPtr prior to calling any functions.");
}

}  // namespace qxVelmarQXFgenPlugin
