#include "qxslid/utilities/MutexCrossProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/RecursiveMutex.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {
namespace {

void raiseLockFileNotOpened(qxerr::Status& status, const char* path, int error) {
    using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_resourceNotFound;
    addElaboration(QXERR_RAISE(status, qxapalerr_resourceNotFound, "qxapalerr_resourceNotFound"), status,
                   "kSidlInvalidFileHandle");
    if (status.code != qxapalerr_resourceNotFound)
        return;
    qxerr::openTranslatorData(status)
        .addUsageString("kUsageTypeFilePath", path)
        .addUsageInt32("kSidlUsageTypeErrno", error);
}

}  // namespace

MutexCrossProcess::MutexCrossProcess(const char* name, qxerr::Status& status) {
    openLockFile(name, status);
    createLocalMutex(status);
    fileLock_ = qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(status.isError() ? -1 : descriptor_);
}

MutexCrossProcess::~MutexCrossProcess() {
    if (mutexCreated_)
        ::pthread_mutex_destroy(&mutex_);
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// The file is opened with its mode given, never by changing the process-wide umask, which other threads
// may be using at the same time; fchmod then undoes the umask for this file alone.
void MutexCrossProcess::openLockFile(const char* name, qxerr::Status& status) {
    qxhtl::BasicString path;
    sharedStateSubdirectory("lock", path, status);
    path.append("/", status);
    path.append(name, status);
    if (status.isError())
        return;
    descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) {
        raiseLockFileNotOpened(status, path.c_str(), errno);
        return;
    }
    (void)::fchmod(descriptor_, 0666);
}

void MutexCrossProcess::createLocalMutex(qxerr::Status& status) {
    if (status.isError())
        return;
    mutexCreated_ = initRecursiveMutex(mutex_);
    if (!mutexCreated_)
        raiseSoftwareFault(status);
}

bool MutexCrossProcess::heldByCallingThread() const {
    return ownerValid_.load(std::memory_order_relaxed) &&
           ::pthread_equal(owner_.load(std::memory_order_relaxed), ::pthread_self());
}

void MutexCrossProcess::lock(qxerr::Status& status) {
    if (status.isError())
        return;
    if (!heldByCallingThread()) {
        if (!mutexCreated_ || descriptor_ < 0) {
            raiseSoftwareFault(status);
            return;
        }
        ::pthread_mutex_lock(&mutex_);
        fileLock_.lock(status);
        if (status.isError()) {
            // A failed lock leaves nothing held, or the next thread would wait for ever.
            ::pthread_mutex_unlock(&mutex_);
            return;
        }
        owner_.store(::pthread_self(), std::memory_order_relaxed);
        ownerValid_.store(true, std::memory_order_relaxed);
    }
    lockCount_.fetch_add(1);
}

void MutexCrossProcess::unlock() {
    const std::int32_t count = lockCount_.load();
    if (count == 0)
        return;
    if (count > 1) {
        lockCount_.fetch_sub(1);
        return;
    }
    lockCount_.fetch_sub(1);
    ownerValid_.store(false, std::memory_order_relaxed);
    owner_.store(pthread_t{}, std::memory_order_relaxed);
    fileLock_.unlock();
    ::pthread_mutex_unlock(&mutex_);
}

}  // namespace qxslid
