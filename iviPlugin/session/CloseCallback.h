#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"

namespace qxVelmarQXFgenPlugin {

// The close callback every open gives the session-information manager: calls the close function the
// driver API keeps in its slot (miivi::closeFunctionPointer) with the handle. An empty slot is not
// called: the answer is then -52003, the failure of reportCloseFunctionNotSet. Any thread (auto-close
// watchers call it).
std::int32_t closeThroughSlot(std::uint32_t sessionHandle);

// -52003 with the elaboration that the close function must be set first.
void reportCloseFunctionNotSet(qxerr::Status& status);

}  // namespace qxVelmarQXFgenPlugin
