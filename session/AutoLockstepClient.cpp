/*
 * Registers a driver session with the synchronisation library for as long as this object lives.
 */
#include "session/AutoLockstepClient.h"

#include <exception>

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

// client_ takes pointers to the other members, so it is declared last: built after them and
// destroyed before them.
AutoLockstepClient::AutoLockstepClient(QXFgenSession& session, std::uint32_t iviSession)
    : iviSession_(iviSession),
      attributeController_(&session),
      adjustment_(&attributeController_, &session),
      controller_(&session),
      driverClient_(&session),
      lockController_(&lockstepLockSession, &lockstepUnlockSession),
      client_(&adjustment_, &attributeController_, &controller_, &driverClient_, nullptr, nullptr, nullptr,
              lockController_.functions(), iviSession) {
    if (iviSession_ == 0)
        return;
    try {
        client_.registerSession(iviSession_);
    } catch (const qxerr::Exception&) {
        // Without the library, or refused by it, the session works unsynchronised.
    }
}

AutoLockstepClient::~AutoLockstepClient() {
    if (iviSession_ == 0)
        return;
    // An exception leaving a destructor would end the process, so it stops here.
    try {
        client_.unregisterSession();
    } catch (const std::exception&) {
    }
}

}  // namespace qxVelmarQXFgenPlugin
