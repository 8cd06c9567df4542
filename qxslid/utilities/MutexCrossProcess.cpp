#include "qxslid/utilities/MutexCrossProcess.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"

#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {
namespace {

std::atomic<std::chrono::milliseconds::rep> lockWait{MutexCrossProcess::kLockWait.count()};

}  // namespace

MutexCrossProcess::MutexCrossProcess(const char* name, qxerr::Status& status, ObjectCreation creation) {
    openLockFile(name, creation, status);
    fileLock_ = qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(status.isError() ? -1 : descriptor_);
}

MutexCrossProcess::~MutexCrossProcess() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

LockDeadline MutexCrossProcess::lockDeadline() {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWait.load());
}

void MutexCrossProcess::openLockFile(const char* name, ObjectCreation creation, qxerr::Status& status) {
    qxsysq::SharedStateFileRequest request;
    request.usage = "kSidlInvalidFileHandle";
    descriptor_ = openSharedStateObject("lock", name, creation, request, status, nullptr, &path_);
}

void MutexCrossProcess::remove(const char* name) {
    removeSharedStateFile("lock", name);
}

bool MutexCrossProcess::heldByCallingThread() const {
    return ownerValid_.load(std::memory_order_relaxed) &&
           ::pthread_equal(owner_.load(std::memory_order_relaxed), ::pthread_self());
}

bool MutexCrossProcess::takeLocalSlot(LockDeadline deadline, qxerr::Status& status) {
    std::unique_lock<std::mutex> slot(slotMutex_);
    if (slotFreed_.wait_until(slot, deadline, [this] { return !slotTaken_; })) {
        slotTaken_ = true;
        return true;
    }
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout)
        .addUsageString("kUsageTypeFilePath", path_);
    return false;
}

void MutexCrossProcess::freeLocalSlot() {
    {
        std::lock_guard<std::mutex> slot(slotMutex_);
        slotTaken_ = false;
    }
    slotFreed_.notify_one();
}

void MutexCrossProcess::lockFile(LockDeadline deadline, qxerr::Status& status) {
    fileLock_.lockUntil(deadline, status);
    if (status.code == qxerr::catalogue::qxapalerr_timeout.code)
        qxerr::openTranslatorData(status).addUsageString("kUsageTypeFilePath", path_);
}

void MutexCrossProcess::lockUntil(LockDeadline deadline, qxerr::Status& status) {
    if (status.isError())
        return;
    if (!heldByCallingThread()) {
        if (descriptor_ < 0) {
            raiseSoftwareFault(status);
            return;
        }
        deadline = std::min(deadline, lockDeadline());
        if (!takeLocalSlot(deadline, status))
            return;
        lockFile(deadline, status);
        if (status.isError()) {
            // A failed lock leaves nothing held, or the next thread would be refused too.
            freeLocalSlot();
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
    freeLocalSlot();
}

void testing::setCrossProcessLockWait(std::chrono::milliseconds wait) {
    lockWait.store(wait.count());
}

}  // namespace qxslid
