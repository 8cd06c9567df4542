#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "foundation/qxapal/tThreadController.h"
#include "qxslid/autoClose/CloseFunction.h"
#include "qxslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

namespace qxslid {

class CrossProcessAutoCloseThreadInterface : public qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
public:
    // Makes run() end soon without a close, whatever the shared objects tell: another process may have
    // damaged the region through which a stop request reaches the watcher. Marks the region stopped
    // too, so that no requester asks for a close the watcher would not serve, waiting for the region's
    // lock until the deadline at most (and not marking it past that). Any thread may call.
    virtual void stop(LockDeadline deadline) = 0;
};

// The watcher of one session of this process: waits for a request on the request semaphore; a close
// request runs the close function with the request's claim (with the region unlocked, because closing
// stops this very watcher through another object on the same region). A close it claimed, and a stop, it
// acknowledges and ends; a request withdrawn, or one whose session it could not have by the requester's
// wait, goes back to kWatching unacknowledged, and the watcher waits for the next. The wait is cut into slices
// of kStopCheckMilliseconds, after each of which a stop of this process is seen even when the post that
// stop() makes never arrives. run() runs on its own thread.
class CrossProcessAutoCloseThread final : public CrossProcessAutoCloseThreadInterface {
public:
    static constexpr std::uint32_t kStopCheckMilliseconds = 250;

    CrossProcessAutoCloseThread(std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> objects,
                                std::uint32_t sessionHandle, CloseFunction close)
        : objects_(std::move(objects)), sessionHandle_(sessionHandle), close_(close) {}
    void run() override;
    void stop(LockDeadline deadline) override;

private:
    void markStopped(LockDeadline deadline);
    // Until a request comes or stop() is called.
    void waitForRequest(qxerr::Status& status);
    // False when the watch goes on: the request was withdrawn, or not claimed.
    bool serveRequest(qxerr::Status& status);

    std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> objects_;
    std::uint32_t sessionHandle_;
    CloseFunction close_;
    std::atomic<bool> stopping_{false};
};

class CrossProcessAutoCloseThreadFactoryInterface {
public:
    virtual ~CrossProcessAutoCloseThreadFactoryInterface() = default;
    virtual void setCloseFunction(CloseFunction close, qxerr::Status& status) = 0;
    // A watcher whose region says kWatching; none when the status holds an error.
    virtual std::unique_ptr<CrossProcessAutoCloseThreadInterface> create(const SessionIdentity& identity,
                                                                         qxerr::Status& status) = 0;
};

// setCloseFunction and create are called under the auto-close manager's mutex.
class CrossProcessAutoCloseThreadFactory final : public CrossProcessAutoCloseThreadFactoryInterface {
public:
    CrossProcessAutoCloseThreadFactory(const char* baseName,
                                       CrossProcessAutoCloseSharedObjectsFactoryInterface& objects)
        : baseName_(baseName), objects_(objects) {}
    void setCloseFunction(CloseFunction close, qxerr::Status& status) override;
    std::unique_ptr<CrossProcessAutoCloseThreadInterface> create(const SessionIdentity& identity,
                                                                 qxerr::Status& status) override;

private:
    std::string baseName_;
    CrossProcessAutoCloseSharedObjectsFactoryInterface& objects_;
    std::atomic<CloseFunction> close_{nullptr};
};

}  // namespace qxslid
