#include "foundation/files/tFileLock.h"

#include <sys/file.h>

#include <cerrno>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/detail/SystemCalls.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

void tFileLock::fromFile(tFileLock& lock, FILE* file, qxerr::Status& status) {
    lock.descriptor_ = status.isError() || !file ? -1 : ::fileno(file);
}

void tFileLock::lock(qxerr::Status& status) {
    if (status.isError())
        return;
    if (detail::retryingAfterSignal([this] { return ::flock(descriptor_, LOCK_EX); }) == 0)
        return;
    const int error = errno;
    if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault)))
        qxdynlib::DebugSection(status).addErrnoRecord(error);
}

int tFileLock::unlock() {
    return detail::retryingAfterSignal([this] { return ::flock(descriptor_, LOCK_UN); });
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
