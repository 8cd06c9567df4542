#include "cal/CalSessionTable.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

CalSessionManager& calSessionManager = *new CalSessionManager;

void VelmarCalAtatSessionError::raiseInvalidSession() {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_SESSION_HANDLE_calibration,
                      [](qxerr::ElaborationBuilder&) {});
}

}  // namespace qxVelmarQXFgenPlugin
