/*
 * Decides from process liveness whether a recorded session still counts, and tells which kinds of
 * session exclude each other; isStale builds on isSessionAlive.
 */
#include "qxslid/sessionInformationManager/SessionPolicy.h"

#include "qxslid/sessionInformationManager/SessionInfoView.h"

namespace qxslid {

bool SessionPolicy::isSessionAlive(const SessionIdentity& identity, qxerr::Status& status) {
    const auto alive = [&](const ProcessInfo& process) {
        return checker_.isAlive(process.processID, process.startTime, status);
    };
    return alive(identity.ownerProcess) && alive(identity.registeringProcess);
}

bool SessionPolicy::isStale(const SessionIdentity& identity, qxerr::Status& status) {
    // The current process is looked up only when both recorded processes are alive, since a dead
    // session is stale already.
    return !isSessionAlive(identity, status) ||
           identity.registeringProcess == checker_.getCurrentProcessInfo(status);
}

bool SessionPolicy::kindsConflict(std::int32_t a, std::int32_t b) {
    return a == b || a == kWholeDeviceReservation || b == kWholeDeviceReservation;
}

}  // namespace qxslid
