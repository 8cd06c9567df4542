#include "qxslid/autoClose/CrossProcessAutoCloseThreadSignaller.h"

#include "qxslid/SetupErrors.h"

namespace qxslid {

bool CrossProcessAutoCloseThreadSignaller::requestStop(qxerr::Status& status) {
    if (status.isError())
        return false;
    SharedMemoryInterface& region = *objects_->sharedMemory();
    LockGuard guard(region, status);
    const std::uint32_t word = readSharedWord(region, status);
    if (status.isError() || (word != kCloseRequested && word != kWatching))
        return false;
    writeSharedWord(region, kStopped, status);
    if (word == kCloseRequested)
        return false;
    objects_->semaphore()->post();
    guard.release();
    objects_->reciprocalSemaphore()->timedWait(kAcknowledgeTimeoutMilliseconds, status);
    return true;
}

bool CrossProcessAutoCloseThreadSignaller::requestClose(qxerr::Status& status) {
    if (status.isError())
        return false;
    {
        SharedMemoryInterface& region = *objects_->sharedMemory();
        LockGuard guard(region, status);
        writeSharedWord(region, kCloseRequested, status);
        if (guard.taken())
            objects_->semaphore()->post();
    }
    return objects_->reciprocalSemaphore()->timedWait(kAcknowledgeTimeoutMilliseconds, status);
}

std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface> CrossProcessAutoCloseThreadSignallerFactory::create(
    const SessionIdentity& identity, qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    auto objects = objects_.create(identity, status);
    if (!objects || status.isError())
        return nullptr;
    std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface> signaller;
    reportingMemoryFull(status, [&] {
        signaller = std::make_unique<CrossProcessAutoCloseThreadSignaller>(std::move(objects));
    });
    return signaller;
}

}  // namespace qxslid
