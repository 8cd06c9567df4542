#include "iviPlugin/session/CloseCallback.h"

#include "miivi/session/CloseFunction.h"
#include "qxslid/SetupErrors.h"

namespace qxVelmarQXFgenPlugin {

std::int32_t closeThroughSlot(std::uint32_t sessionHandle) {
    if (const miivi::CloseFunction close = miivi::closeFunctionPointer.load())
        return close(static_cast<ViSession>(sessionHandle));
    qxerr::Status status;
    reportCloseFunctionNotSet(status);
    return status.code;
}

void reportCloseFunctionNotSet(qxerr::Status& status) {
    qxslid::addElaboration(qxslid::raiseSoftwareFault(status), status,
                           "You must set the CloseFunctionPtr prior to calling any functions.");
}

}  // namespace qxVelmarQXFgenPlugin
