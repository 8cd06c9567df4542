#include "qxslid/autoClose/CrossProcessAutoCloseThreadSignaller.h"

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

std::uint32_t acknowledgeWaitBy(LockDeadline deadline) {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    return static_cast<std::uint32_t>(std::clamp<decltype(left)>(
        left, 0, CrossProcessAutoCloseThreadSignaller::kAcknowledgeTimeoutMilliseconds));
}

}  // namespace

bool CrossProcessAutoCloseThreadSignaller::requestStop(qxerr::Status& status, LockDeadline deadline) {
    if (status.isError())
        return false;
    SharedMemoryInterface& region = *objects_->sharedMemory();
    LockGuard guard(region, status, deadline);
    const std::uint32_t word = readSharedWord(region, status);
    if (status.isError() || (word != kCloseRequested && word != kWatching))
        return false;
    writeSharedWord(region, kStopped, status);
    if (word == kCloseRequested)
        return false;
    objects_->semaphore()->post();
    guard.release();
    objects_->reciprocalSemaphore()->timedWait(acknowledgeWaitBy(deadline), status);
    return true;
}

// Only a waiting watcher is asked. Writing the request over kStopped would undo an owner's stop: the
// watcher would then close a session its owner is closing already (its handle perhaps reused), and
// would wait for the owner's table lock while the owner waits for it. The watcher acknowledges once, to
// whoever took it off kWatching: a requester that finds the session stopped or asked already waits for
// nothing, or it could take the acknowledgement its owner's stop or the first requester waits for.
bool CrossProcessAutoCloseThreadSignaller::requestClose(qxerr::Status& status) {
    if (status.isError())
        return false;
    {
        SharedMemoryInterface& region = *objects_->sharedMemory();
        LockGuard guard(region, status);
        const std::uint32_t word = readSharedWord(region, status);
        if (status.isError() || word == kStopped || word == kCloseRequested || word == kClosing)
            return false;
        if (word == kWatching) {
            writeSharedWord(region, kCloseRequested, status);
            objects_->semaphore()->post();
        }
    }
    qxerr::Status wait;
    if (objects_->reciprocalSemaphore()->timedWait(kAcknowledgeTimeoutMilliseconds, wait))
        return true;
    if (wait.code == qxerr::catalogue::qxapalerr_timeout.code && withdrawUnlessClaimed() == kClosing)
        return objects_->reciprocalSemaphore()->timedWait(kClaimedCloseTimeoutMilliseconds, status);
    qxerr::Status::mergeFrom(status, wait);
    return false;
}

// A request still standing is withdrawn, so that the watcher closes nothing for a requester that gave up;
// a claimed one is being closed with the session in hand, and ends within the close's own waits.
std::uint32_t CrossProcessAutoCloseThreadSignaller::withdrawUnlessClaimed() {
    SharedMemoryInterface& region = *objects_->sharedMemory();
    qxerr::Status status;
    LockGuard guard(region, status);
    const std::uint32_t word = readSharedWord(region, status);
    if (word == kCloseRequested)
        writeSharedWord(region, kWatching, status);
    return word;
}

std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface>
CrossProcessAutoCloseThreadSignallerFactory::create(const SessionIdentity& identity, qxerr::Status& status,
                                                    LockDeadline openBy) {
    if (status.isError())
        return nullptr;
    auto objects = objects_.create(identity, SharedObjectsAccess::openExisting, status, openBy);
    if (!objects || status.isError())
        return nullptr;
    std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface> signaller;
    reportingMemoryFull(status, [&] {
        signaller = std::make_unique<CrossProcessAutoCloseThreadSignaller>(std::move(objects));
    });
    return signaller;
}

}  // namespace qxslid
