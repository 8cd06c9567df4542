/*
 * Builds the process's session table, arranges for a forked child to forget it, and raises the
 * handle errors of the calibration calls.
 */
#include "cal/CalSessionTable.h"

#include "foundation/files/OwnDescription.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

CalSessionManager& calSessionManager = *new CalSessionManager;

namespace {
// Exists for its initialiser, which registers the handler at load. It must stay below the table's
// definition, as definitions here initialise in order.
const bool forgottenInChildren =
    (qxfiles::forgetInForkedChild([] { calSessionManager.forgetInForkedChild(); }), true);
}  // namespace

void VelmarCalAtatSessionError::raiseInvalidSession(std::uint64_t handle) {
    QXERR_THROW_ENTRY(
        qxerr::catalogue::ERR_INVALID_SESSION_HANDLE_calibration,
        [&](qxerr::ElaborationBuilder& b) { b.addUsageUInt64("kUsageTypeSessionHandle", handle); });
}

void refuseInheritedSession(const VelmarCalSession& session, std::uint64_t handle) {
    if (!session.isOfThisProcess())
        VelmarCalAtatSessionError::raiseInvalidSession(handle);
}

}  // namespace qxVelmarQXFgenPlugin
