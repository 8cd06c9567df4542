#include "qxslid/autoClose/CrossProcessAutoCloseThread.h"

#include "qxslid/SetupErrors.h"

namespace qxslid {

void CrossProcessAutoCloseThread::run() {
    qxerr::Status status;
    objects_->semaphore()->wait(status);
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
        close_ = close;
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
        watcher =
            std::make_unique<CrossProcessAutoCloseThread>(std::move(objects), identity.sessionHandle, close_);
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
