/*
 * Bridges the library's lock callbacks to the installed session lock functions. Both callbacks
 * recover the handle from their context pointer, check the status, and go through callExport,
 * which reads one of two process-wide function pointers and merges its answer into the status.
 */
#include "session/LockstepLockController.h"

#include <atomic>
#include <cstdint>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using LockExport = SessionLockFunctions::Function;

// Atomic because one thread may install functions while another is inside a callback.
std::atomic<LockExport> installedLock{nullptr};
std::atomic<LockExport> installedUnlock{nullptr};

// The pointer carries the handle as its value and is never dereferenced; a null pointer gives
// handle 0.
std::uint32_t handleOf(void* session) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(session));
}

// Applies the export's answer to the status by precedence and returns it; without an installed export, a
// software fault.
std::int32_t callExport(const std::atomic<LockExport>& installed, std::uint32_t vi, qxajel_Status& status) {
    qxerr::Status& driver = ajelch::driverStatus(status);
    // Loaded once, so the null test and the call use the same pointer.
    const LockExport function = installed.load();
    if (!function) {
        QXERR_RAISE_ENTRY(driver, qxerr::catalogue::qxapalerr_softwareFault)
            .addComment("No session lock functions are installed.");
        return static_cast<std::int32_t>(nQXAPAL000::kErrorSoftwareFault);
    }
    const std::int32_t result = function(vi, nullptr);
    qxerr::Status::setCode(driver, result);
    // Returns the function's own answer, not the merged status, which may hold an earlier warning.
    return result;
}

}  // namespace

void setSessionLockFunctions(const SessionLockFunctions& functions) {
    installedLock.store(functions.lock);
    installedUnlock.store(functions.unlock);
}

void lockstepLockSession(void* session, bool* locked, qxajel_Status* status) {
    bool taken = false;
    const std::uint32_t vi = handleOf(session);
    if (vi != 0 && status && status->code >= 0) {
        // A warning, being positive, still counts as a lock taken.
        taken = callExport(installedLock, vi, *status) >= 0;
    }
    if (locked)
        *locked = taken;
}

void lockstepUnlockSession(void* session, qxajel_Status* status) {
    const std::uint32_t vi = handleOf(session);
    if (vi == 0 || !status || status->code < 0)
        return;
    callExport(installedUnlock, vi, *status);
}

}  // namespace qxVelmarQXFgenPlugin
