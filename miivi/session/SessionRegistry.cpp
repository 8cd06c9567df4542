#include "miivi/session/SessionRegistry.h"

#include "foundation/qxerr/ErrorCodes.h"

namespace miivi {

void throwUnknownSession() {
    QXERR_THROW(ivierrors::ERR_INVALID_SESSION_HANDLE, "ivierrors::ERR_INVALID_SESSION_HANDLE",
                qxerr::kNoEntries);
}

}  // namespace miivi
