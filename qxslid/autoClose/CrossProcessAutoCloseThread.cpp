#include "qxslid/autoClose/CrossProcessAutoCloseThread.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {

void CrossProcessAutoCloseThread::run() {
    qxerr::Status status;
    waitForRequest(status);
    if (stopping_.load())
        objects_->reciprocalSemaphore()->post();
    else
        serveRequest(status);
}

void CrossProcessAutoCloseThread::stop(LockDeadline deadline) {
    stopping_.store(true);
    markStopped(deadline);
    objects_->semaphore()->post();
}

void CrossProcessAutoCloseThread::markStopped(LockDeadline deadline) {
    SharedMemoryInterface& region = *objects_->sharedMemory();
    qxerr::Status status;
    LockGuard guard(region, status, deadline);
    const std::uint32_t word = readSharedWord(region, status);
    if (word == kWatching || word == kCloseRequested)
        writeSharedWord(region, kStopped, status);
}

void CrossProcessAutoCloseThread::waitForRequest(qxerr::Status& status) {
    while (!stopping_.load()) {
        qxerr::Status wait;
        if (objects_->semaphore()->timedWait(kStopCheckMilliseconds, wait))
            return;
        if (wait.code != qxerr::catalogue::qxapalerr_timeout.code) {
            qxerr::Status::mergeFrom(status, wait);
            return;
        }
    }
}

void CrossProcessAutoCloseThread::serveRequest(qxerr::Status& status) {
    SharedMemoryInterface& region = *objects_->sharedMemory();
    LockGuard guard(region, status);
    const std::uint32_t word = readSharedWord(region, status);
    if (status.isError())
        return;
    if (word == kCloseRequested) {
        guard.release();
        if (close_)
            close_(sessionHandle_);
        region.lock(status);
        if (status.isError())
            return;
        objects_->reciprocalSemaphore()->post();
        region.unlock();
        return;
    }
    objects_->reciprocalSemaphore()->post();
}

void CrossProcessAutoCloseThreadFactory::setCloseFunction(CloseFunction close, qxerr::Status& status) {
    if (!status.isError())
        close_.store(close);
}

std::unique_ptr<CrossProcessAutoCloseThreadInterface> CrossProcessAutoCloseThreadFactory::create(
    const SessionIdentity& identity, qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    auto objects = objects_.create(identity, SharedObjectsAccess::createAnew, status);
    if (!objects || status.isError())
        return nullptr;
    SharedMemoryInterface& region = *objects->sharedMemory();
    std::unique_ptr<CrossProcessAutoCloseThreadInterface> watcher;
    try {
        watcher = std::make_unique<CrossProcessAutoCloseThread>(std::move(objects), identity.sessionHandle,
                                                                close_.load());
    } catch (...) {
        raiseMemoryFull(status);
        return nullptr;
    }
    {
        LockGuard guard(region, status);
        writeSharedWord(region, kWatching, status);
    }
    if (status.isError())
        return nullptr;
    return watcher;
}

}  // namespace qxslid
