/*
 * Serves stop and close requests for one session of this process. run() sleeps on the request
 * semaphore, and serveRequest() then decides from the region's word, read under its lock, so a
 * post merely wakes the watcher and does not say what is wanted. The close function takes the
 * request through a RequestClaim, which settles the race with a requester that gives up at the
 * same moment. The factory writes kWatching as its last step, once the watcher object exists.
 */
#include "qxslid/autoClose/CrossProcessAutoCloseThread.h"

#include <chrono>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/autoClose/CrossProcessAutoCloseThreadSignaller.h"

namespace qxslid {
namespace {

// One close request: the region's word tells its requester whether it still stands, was claimed, or was
// put back.
class RequestClaim final : public CloseClaimInterface {
public:
    RequestClaim(SharedMemoryInterface& region, LockDeadline sessionBy)
        : region_(region), sessionBy_(sessionBy) {}
    LockDeadline sessionBy() const override { return sessionBy_; }
    bool claim() override {
        claimed_ = claimed_ || settle(kClosing);
        return claimed_;
    }
    bool claimed() const { return claimed_; }
    // The requester, if it still waits, then finds its request declined.
    void putBack() { settle(kWatching); }

private:
    // Writes the word over the request if it still stands; whether it did.
    bool settle(std::uint32_t word) {
        // The check and the write share one hold of the lock, so the requester cannot withdraw in
        // between. A region that cannot be read counts as having no request.
        qxerr::Status status;
        LockGuard guard(region_, status);
        if (readSharedWord(region_, status) != kCloseRequested)
            return false;
        writeSharedWord(region_, word, status);
        return !status.isError();
    }

    SharedMemoryInterface& region_;
    LockDeadline sessionBy_;
    bool claimed_ = false;
};

}  // namespace

void CrossProcessAutoCloseThread::run() {
    for (;;) {
        qxerr::Status status;
        waitForRequest(status);
        if (stopping_.load()) {
            objects_->reciprocalSemaphore()->post();
            return;
        }
        if (serveRequest(status))
            return;
    }
}

void CrossProcessAutoCloseThread::stop(LockDeadline deadline) {
    // The flag goes first, so the watcher ends at its next check even if the marking below fails.
    stopping_.store(true);
    markStopped(deadline);
    objects_->semaphore()->post();
}

void CrossProcessAutoCloseThread::markStopped(LockDeadline deadline) {
    SharedMemoryInterface& region = *objects_->sharedMemory();
    qxerr::Status status;
    LockGuard guard(region, status, deadline);
    const std::uint32_t word = readSharedWord(region, status);
    // kClosing is left as it is: a requester whose wait runs out reads it to learn that its close
    // is under way.
    if (word == kWatching || word == kCloseRequested)
        writeSharedWord(region, kStopped, status);
}

void CrossProcessAutoCloseThread::waitForRequest(qxerr::Status& status) {
    while (!stopping_.load()) {
        qxerr::Status wait;
        if (objects_->semaphore()->timedWait(kStopCheckMilliseconds, wait))
            return;
        // A time-out merely ends a slice; another error travels in the status to serveRequest(),
        // which then ends the watch instead of retrying a failing semaphore.
        if (wait.code != qxerr::catalogue::qxapalerr_timeout.code) {
            qxerr::Status::mergeFrom(status, wait);
            return;
        }
    }
}

// The session is claimed by the time the requester stops waiting for the acknowledgement, or left as it is.
bool CrossProcessAutoCloseThread::serveRequest(qxerr::Status& status) {
    SharedMemoryInterface& region = *objects_->sharedMemory();
    LockGuard guard(region, status);
    const std::uint32_t word = readSharedWord(region, status);
    if (status.isError())
        return true;
    if (word == kWatching)
        return false;
    if (word != kCloseRequested) {
        objects_->reciprocalSemaphore()->post();
        return true;
    }
    guard.release();
    // The limit counts from here, while the requester began its own 1000 ms earlier: if it asked
    // at 0 and this runs at 40, sessionBy is 1040, yet the request may be withdrawn at 1000, and a
    // claim at 1020 then fails.
    RequestClaim claim(
        region,
        std::chrono::steady_clock::now() +
            std::chrono::milliseconds(CrossProcessAutoCloseThreadSignaller::kAcknowledgeTimeoutMilliseconds));
    if (close_)
        close_(sessionHandle_, &claim);
    if (!claim.claimed()) {
        claim.putBack();
        return false;
    }
    region.lock(status);
    if (status.isError())
        return true;
    objects_->reciprocalSemaphore()->post();
    region.unlock();
    return true;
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
        // The inner scope unlocks the region before a failed status destroys the watcher and the
        // region with it.
        LockGuard guard(region, status);
        writeSharedWord(region, kWatching, status);
    }
    if (status.isError())
        return nullptr;
    return watcher;
}

}  // namespace qxslid
