#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "foundation/qxapal/tThreadController.h"
#include "qxslid/autoClose/CrossProcessAutoCloseThread.h"
#include "qxslid/autoClose/CrossProcessAutoCloseThreadSignaller.h"
#include "qxslid/utilities/RbTree.h"

namespace qxslid {

class AutoCloseManagerInterface {
public:
    virtual ~AutoCloseManagerInterface() = default;
    virtual void setCloseFunction(CloseFunction close, qxerr::Status& status) = 0;
    // Starts and records the watcher of a session of this process.
    virtual void startWatching(const SessionIdentity& identity, qxerr::Status& status) = 0;
    // Stops and forgets the watcher of the identity, if any. Every lock it waits for, another process's
    // too, is given up at the deadline. Only the manager's mutex not had is an error: the watcher is
    // stopped in this process whatever its region's lock or acknowledgement do.
    virtual void stopWatching(const SessionIdentity& identity, qxerr::Status& status,
                              LockDeadline deadline = kNoDeadline) = 0;
    // Behaviour 2 closes through the session's watcher (in whichever process owns it), any other
    // behaviour in this process.
    virtual void closeSession(const SessionIdentity& identity, std::int32_t autoCloseBehavior,
                              qxerr::Status& status) = 0;
    virtual std::int32_t closeSessionInProcess(const SessionIdentity& identity, qxerr::Status& status) = 0;
    // Removes the shared objects of a session whose process was found dead.
    virtual void removeSharedObjects(const SessionIdentity& identity) = 0;
};

// Runs one watcher thread per session of this process opened with auto-close from any process, and
// requests closes of sessions of any process. A session's shared objects are made anew when its watcher
// starts (and removed again when it cannot start) and removed when its owner stops watching it (or
// tears down), or when its process is found dead. The watcher map is guarded by the cross-process
// manager mutex, which is released while a close request waits for its acknowledgement, while a stop
// waits for the lock of the session's region and while a stopped watcher is joined; it is read or changed only while that mutex is held. Any
// thread may call; the close function may run on a watcher thread, and is handed over atomically.
class AutoCloseManager final : public AutoCloseManagerInterface {
public:
    AutoCloseManager(const char* baseName, LockableInterface& mutex,
                     CrossProcessAutoCloseThreadFactoryInterface& watchers,
                     CrossProcessAutoCloseThreadSignallerFactoryInterface& signallers);
    // Stops every watcher in this process and joins its thread, removing the sessions' objects; the
    // manager mutex is held only while the watchers are taken out of the map. A watcher ends on its stop
    // in this process whatever became of its objects. The mutex, the stops and the joins are all waited
    // for until the one deadline at most: a watcher still running then (a close it serves waits for a
    // call in flight) is left to the process's end. A watcher told to stop ends within one check of its
    // stop unless it serves a close, so the joins are given kJoinGrace, once, past a deadline already
    // gone. A mutex not had leaves the map as it is, to the process's end. A child made by fork never
    // reaches its parent's manager (it makes a holder of its own, SessionInformationResources.h).
    void stopAll(LockDeadline deadline = kNoDeadline);
    static constexpr std::chrono::milliseconds kJoinGrace{
        CrossProcessAutoCloseThread::kStopCheckMilliseconds};
    // Stops all that still run.
    ~AutoCloseManager() override;
    AutoCloseManager(const AutoCloseManager&) = delete;
    AutoCloseManager& operator=(const AutoCloseManager&) = delete;

    void setCloseFunction(CloseFunction close, qxerr::Status& status) override;
    void startWatching(const SessionIdentity& identity, qxerr::Status& status) override;
    void stopWatching(const SessionIdentity& identity, qxerr::Status& status,
                      LockDeadline deadline = kNoDeadline) override;
    void closeSession(const SessionIdentity& identity, std::int32_t autoCloseBehavior,
                      qxerr::Status& status) override;
    std::int32_t closeSessionInProcess(const SessionIdentity& identity, qxerr::Status& status) override;
    void removeSharedObjects(const SessionIdentity& identity) override;

private:
    // Runs the watcher on its thread and tells when it is done, so that a finished watcher can be joined
    // at once by whichever thread next takes the mutex.
    struct WatcherEntry : RbTreeNode, qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
        SessionIdentity identity;
        std::shared_ptr<CrossProcessAutoCloseThreadInterface> watcher;
        std::shared_ptr<qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController> controller;
        std::atomic<bool> finished{false};

        void run() override;
    };

    bool requireCloseFunction(qxerr::Status& status);
    WatcherEntry* find(const SessionIdentity& identity);
    // The entry of a watcher that runs; none when it could not be made or started.
    std::unique_ptr<WatcherEntry> startWatcher(const SessionIdentity& identity, qxerr::Status& status);
    void insert(WatcherEntry* entry);
    static void insertInto(RbTreeHead& tree, WatcherEntry* entry);
    // True when the watcher acknowledged its stop, so that it can be joined at once.
    bool stopEntry(WatcherEntry& entry, LockDeadline deadline);
    // Joins the thread of a stopped watcher once it has ended, if that is by the deadline.
    static bool joinBy(WatcherEntry& entry, LockDeadline deadline);
    // None, without an error, when the session has no objects: it is not watched (any longer).
    std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface> openSignaller(
        const SessionIdentity& identity, qxerr::Status& status, LockDeadline openBy = kNoDeadline);
    void removeEntry(WatcherEntry* entry);
    // Joins and forgets the watchers that served a close and ended: their owner could not join them.
    void removeFinishedEntries();

    std::string baseName_;
    // Set by every open under the session table's lock, read by closes made with the table released.
    std::atomic<CloseFunction> close_{nullptr};
    LockableInterface& mutex_;
    CrossProcessAutoCloseThreadFactoryInterface& watchers_;
    CrossProcessAutoCloseThreadSignallerFactoryInterface& signallers_;
    RbTreeHead map_;
};

}  // namespace qxslid
