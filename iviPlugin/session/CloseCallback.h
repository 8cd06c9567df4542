#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "qxslid/autoClose/CloseFunction.h"

namespace qxVelmarQXFgenPlugin {

// The close callback every open gives the session-information manager: calls the close function the
// driver API keeps in its slot (miivi::closeFunctionPointer) with the handle. An empty slot is not
// called: the answer is then -52003, the failure of reportCloseFunctionNotSet. A close at another
// process's request waits for the session's lock until the claim's deadline and calls the slot, with the
// lock held, only once it claimed the request; otherwise it answers the time-out and changes nothing. Any
// thread (auto-close watchers call it).
std::int32_t closeThroughSlot(std::uint32_t sessionHandle, qxslid::CloseClaimInterface* claim = nullptr);

// -52003 with the elaboration that the close function must be set first.
void reportCloseFunctionNotSet(qxerr::Status& status);

}  // namespace qxVelmarQXFgenPlugin
