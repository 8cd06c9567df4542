/*
 * Keeps the unknown-handle throw out of the registry template, whose get calls it.
 */
#include "miivi/session/SessionRegistry.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

namespace miivi {

void throwUnknownSession() {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_SESSION_HANDLE_ivierrors, qxerr::kNoEntries);
}

}  // namespace miivi
