#pragma once

#include <memory>

#include "foundation/files/LockWait.h"
#include "qxslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

namespace qxslid {

// The requester's side of a watched session: tells its watcher to stop, or to close the session, and
// waits for the acknowledgement (1000 ms; a time-out is -52007). Used by one thread at a time.
class CrossProcessAutoCloseThreadSignallerInterface {
public:
    virtual ~CrossProcessAutoCloseThreadSignallerInterface() = default;
    // True when a waiting watcher was stopped; false when none waited or a close is being served. The
    // region's lock and the acknowledgement are waited for until the deadline at most.
    virtual bool requestStop(qxerr::Status& status, LockDeadline deadline = kNoDeadline) = 0;
    // True when the watcher acknowledged. False at once, without an error, when the session is being
    // stopped by its owner or closed on another's request: it is on its way out, and the acknowledgement
    // is that party's. A region that tells of no watcher is not asked, and the wait times out. A request
    // not acknowledged in time is withdrawn (the time-out), unless the watcher claimed it: its close is
    // then waited for, kClaimedCloseTimeoutMilliseconds at most.
    virtual bool requestClose(qxerr::Status& status) = 0;
};

class CrossProcessAutoCloseThreadSignaller final : public CrossProcessAutoCloseThreadSignallerInterface {
public:
    static constexpr std::uint32_t kAcknowledgeTimeoutMilliseconds = 1000;
    // A claimed close waits for the table's lock, and for the locks of the session's objects within that.
    static constexpr std::uint32_t kClaimedCloseTimeoutMilliseconds =
        static_cast<std::uint32_t>(qxfiles::kLockWait.count()) + kAcknowledgeTimeoutMilliseconds;

    explicit CrossProcessAutoCloseThreadSignaller(
        std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> objects)
        : objects_(std::move(objects)) {}
    bool requestStop(qxerr::Status& status, LockDeadline deadline = kNoDeadline) override;
    bool requestClose(qxerr::Status& status) override;

private:
    // The word the request was found as.
    std::uint32_t withdrawUnlessClaimed();

    std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> objects_;
};

class CrossProcessAutoCloseThreadSignallerFactoryInterface {
public:
    virtual ~CrossProcessAutoCloseThreadSignallerFactoryInterface() = default;
    // A signaller over the session's existing objects; -52006 or -52010 when the session has none. The
    // region's lock, which opening them takes, is waited for until openBy at most.
    virtual std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface> create(
        const SessionIdentity& identity, qxerr::Status& status, LockDeadline openBy = kNoDeadline) = 0;
};

class CrossProcessAutoCloseThreadSignallerFactory final
    : public CrossProcessAutoCloseThreadSignallerFactoryInterface {
public:
    explicit CrossProcessAutoCloseThreadSignallerFactory(
        CrossProcessAutoCloseSharedObjectsFactoryInterface& objects)
        : objects_(objects) {}
    std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface> create(
        const SessionIdentity& identity, qxerr::Status& status, LockDeadline openBy = kNoDeadline) override;

private:
    CrossProcessAutoCloseSharedObjectsFactoryInterface& objects_;
};

}  // namespace qxslid
