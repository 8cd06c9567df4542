/*
 * Builds a named mutex from two layers: local_ orders the threads of this process, and a lock on a
 * file in the "lock" directory orders processes. lockUntil hands local_ a callback that takes the
 * file lock, and unlock hands it one that lets the file lock go. Both waits share a single
 * deadline.
 */
#include "qxslid/utilities/MutexCrossProcess.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"

#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

MutexCrossProcess::MutexCrossProcess(const char* name, qxerr::Status& status, ObjectCreation creation) {
    openLockFile(name, creation, status);
}

void MutexCrossProcess::openLockFile(const char* name, ObjectCreation creation, qxerr::Status& status) {
    qxsysq::SharedStateFileRequest request;
    request.usage = "kSidlInvalidFileHandle";
    file_.open(
        [&] { return openSharedStateObject("lock", name, creation, request, status, nullptr, &path_); });
    // A negative descriptor with a clean status would otherwise go unreported, so errno supplies
    // the fault.
    if (file_.get() < 0 && !status.isError())
        qxVelmarQXFgenPlugin::nQXAPAL000::raiseFileLockFault(status, errno);
}

void MutexCrossProcess::remove(const char* name) {
    removeSharedStateFile("lock", name);
}

void MutexCrossProcess::lockFile(LockDeadline deadline, qxerr::Status& status) {
    qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(file_.get()).lockUntil(deadline, status);
    if (status.code == qxerr::catalogue::qxapalerr_timeout.code)
        qxerr::openTranslatorData(status).addUsageString("kUsageTypeFilePath", path_);
}

void MutexCrossProcess::lockUntil(LockDeadline deadline, qxerr::Status& status) {
    if (status.isError())
        return;
    if (file_.get() < 0) {
        raiseSoftwareFault(status);
        return;
    }
    // The cap applies even to kNoDeadline, the largest value, so no wait is endless.
    deadline = std::min(deadline, qxfiles::lockDeadline());
    const bool taken = local_.lockUntil(deadline, [&] {
        lockFile(deadline, status);
        return !status.isError();
    });
    // Not taken with a clean status means the wait for another thread ran out; a file lock failure
    // has already set the status.
    if (!taken && !status.isError())
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout)
            .addUsageString("kUsageTypeFilePath", path_);
}

void MutexCrossProcess::unlock() {
    local_.unlock([this] { qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(file_.get()).unlock(); });
}

}  // namespace qxslid
