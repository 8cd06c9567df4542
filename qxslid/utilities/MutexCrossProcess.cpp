#include "qxslid/utilities/MutexCrossProcess.h"

#include <unistd.h>

#include <string>

#include "foundation/qxapal/detail/SystemCalls.h"
#include "foundation/qxerr/ErrorCatalogue.h"

#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/RecursiveMutex.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

MutexCrossProcess::MutexCrossProcess(const char* name, qxerr::Status& status, ObjectCreation creation) {
    openLockFile(name, creation, status);
    createLocalMutex(status);
    fileLock_ = qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(status.isError() ? -1 : descriptor_);
}

MutexCrossProcess::~MutexCrossProcess() {
    if (mutexCreated_)
        ::pthread_mutex_destroy(&mutex_);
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

bool MutexCrossProcess::lockLocalMutex(LockDeadline deadline, qxerr::Status& status) {
    if (deadline == kNoDeadline) {
        ::pthread_mutex_lock(&mutex_);
        return true;
    }
    namespace detail = qxVelmarQXFgenPlugin::nQXAPAL000::detail;
    const timespec until =
        detail::realtimeDeadlineAfter(static_cast<std::uint64_t>(detail::pollMillisecondsUntil(deadline)));
    if (::pthread_mutex_timedlock(&mutex_, &until) == 0)
        return true;
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout)
        .addUsageString("kUsageTypeFilePath", path_);
    return false;
}

void MutexCrossProcess::lockFile(LockDeadline deadline, qxerr::Status& status) {
    if (deadline == kNoDeadline) {
        fileLock_.lock(status);
        return;
    }
    fileLock_.lockUntil(deadline, status);
    if (status.code == qxerr::catalogue::qxapalerr_timeout.code)
        qxerr::openTranslatorData(status).addUsageString("kUsageTypeFilePath", path_);
}

void MutexCrossProcess::lockUntil(LockDeadline deadline, qxerr::Status& status) {
    if (status.isError())
        return;
    if (!heldByCallingThread()) {
        if (!mutexCreated_ || descriptor_ < 0) {
            raiseSoftwareFault(status);
            return;
        }
        if (!lockLocalMutex(deadline, status))
            return;
        lockFile(deadline, status);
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
    if (count == 0 || !heldByCallingThread())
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
