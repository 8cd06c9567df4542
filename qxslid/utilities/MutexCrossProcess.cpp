#include "qxslid/utilities/MutexCrossProcess.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "foundation/files/OwnDescription.h"
#include "foundation/qxerr/ErrorCatalogue.h"

#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

MutexCrossProcess::MutexCrossProcess(const char* name, qxerr::Status& status, ObjectCreation creation) {
    openLockFile(name, creation, status);
    fileLock_ = qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(status.isError() ? -1 : descriptor_);
}

MutexCrossProcess::~MutexCrossProcess() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void MutexCrossProcess::openLockFile(const char* name, ObjectCreation creation, qxerr::Status& status) {
    qxsysq::SharedStateFileRequest request;
    request.usage = "kSidlInvalidFileHandle";
    descriptor_ = openSharedStateObject("lock", name, creation, request, status, nullptr, &path_);
}

void MutexCrossProcess::remove(const char* name) {
    removeSharedStateFile("lock", name);
}

void MutexCrossProcess::useOwnDescription(qxerr::Status& status) {
    if (openedBy_.isThisProcess())
        return;
    const int own = qxfiles::reopenAsOwnDescription(descriptor_);
    if (own < 0) {
        qxVelmarQXFgenPlugin::nQXAPAL000::raiseFileLockFault(status, errno);
        qxerr::openTranslatorData(status).addUsageString("kUsageTypeFilePath", path_);
        return;
    }
    ::close(descriptor_);
    descriptor_ = own;
    fileLock_ = qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(own);
    openedBy_.takeOver();
}

void MutexCrossProcess::lockFile(LockDeadline deadline, qxerr::Status& status) {
    useOwnDescription(status);
    fileLock_.lockUntil(deadline, status);
    if (status.code == qxerr::catalogue::qxapalerr_timeout.code)
        qxerr::openTranslatorData(status).addUsageString("kUsageTypeFilePath", path_);
}

void MutexCrossProcess::lockUntil(LockDeadline deadline, qxerr::Status& status) {
    if (status.isError())
        return;
    if (descriptor_ < 0) {
        raiseSoftwareFault(status);
        return;
    }
    deadline = std::min(deadline, qxfiles::lockDeadline());
    const bool taken = local_.lockUntil(deadline, [&] {
        lockFile(deadline, status);
        return !status.isError();
    });
    if (!taken && !status.isError())
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout)
            .addUsageString("kUsageTypeFilePath", path_);
}

void MutexCrossProcess::unlock() {
    local_.unlock([this] { fileLock_.unlock(); });
}

}  // namespace qxslid
