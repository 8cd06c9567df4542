#include "cal/CalSessionTable.h"

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

CalSessionManager& calSessionManager = *new CalSessionManager;

void VelmarCalAtatSessionError::raiseInvalidSession() {
    QXERR_THROW(ivierrors::ERR_INVALID_SESSION_HANDLE, "Errors::invalidSessionHandleError",
                [](qxerr::ElaborationBuilder&) {});
}

}  // namespace qxVelmarQXFgenPlugin
