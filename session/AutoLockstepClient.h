#pragma once

#include <cstdint>

#include "hardware/components/sync/ajel/AJELClient.h"
#include "session/LockstepCallbacks.h"
#include "session/LockstepLockController.h"

namespace qxVelmarQXFgenPlugin {

class QXFgenSession;

// The driver session's part in multi-device synchronisation: its callback objects and its registration
// with the synchronisation library under the session's IVI handle. A handle of 0 (a simulated session)
// registers nothing. A registration the library refuses, or one without the library, leaves the session
// working unsynchronised; unregistration at destruction is silent too.
//
// Thread: that which builds and destroys the driver session; the library calls the objects from any.
class AutoLockstepClient {
public:
    AutoLockstepClient(QXFgenSession& session, std::uint32_t iviSession);
    AutoLockstepClient(const AutoLockstepClient&) = delete;
    AutoLockstepClient& operator=(const AutoLockstepClient&) = delete;
    virtual ~AutoLockstepClient();

private:
    std::uint32_t iviSession_;
    LockstepAttributeController attributeController_;
    LockstepAdjustment adjustment_;
    LockstepController controller_;
    LockstepDriverClient driverClient_;
    LockstepLockController lockController_;
    ajelch::AJELClientImpl client_;
};

}  // namespace qxVelmarQXFgenPlugin
