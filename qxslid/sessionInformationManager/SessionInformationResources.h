#pragma once

#include <pthread.h>

#include <atomic>
#include <memory>

#include "qxslid/autoClose/AutoCloseManager.h"
#include "qxslid/sessionInformationManager/SessionInformationManager.h"
#include "qxslid/utilities/MutexCrossProcess.h"

namespace qxslid {

// The process-wide holder of the session-information objects. Construction touches no file and starts
// no thread; getSessionInformationManager builds the shared objects on first use, under the holder's
// process-local mutex. A failed build is undone and tried again at the next call; a build that succeeded
// stays until the holder goes, so the manager it answers may be kept by its callers.
class SessionInformationResources {
public:
    SessionInformationResources();
    // Stops and joins every watcher, removes this process's records, then releases the manager, the
    // auto-close manager, the manager mutex, the table and last its own mutex. Only a test's holder goes.
    ~SessionInformationResources();
    SessionInformationResources(const SessionInformationResources&) = delete;
    SessionInformationResources& operator=(const SessionInformationResources&) = delete;

    ProcessChecker& processChecker() { return checker_; }

    // At exit: stops and joins every watcher and removes this process's records, waiting for the table's
    // lock only until the closers' deadline (past it the records stay for the table's cleanup of dead
    // processes). Every object stays, for the calls still running on other threads.
    void stopAtExit();

private:
    friend SessionInformationManager* getSessionInformationManager(SessionInformationResources& resources,
                                                                   qxerr::Status& status);
    void build(qxerr::Status& status);
    void stopSharedObjects(LockDeadline deadline);
    // In the order that lets a watcher still closing a session reach the manager.
    void releaseSharedObjects(LockDeadline deadline);

    qxerr::Status status_;
    ProcessChecker checker_;
    CrossProcessAutoCloseSharedObjectsFactory sharedObjects_;
    CrossProcessAutoCloseThreadFactory watchers_;
    CrossProcessAutoCloseThreadSignallerFactory signallers_;
    std::unique_ptr<SessionInformationTable> table_;
    std::unique_ptr<MutexCrossProcess> managerMutex_;
    std::unique_ptr<AutoCloseManager> autoClose_;
    std::unique_ptr<SessionInformationManager> manager_;
    pthread_mutex_t mutex_{};
    bool mutexCreated_ = false;
    // Set once a build succeeded: from then on the objects above do not change until the holder goes.
    std::atomic<bool> built_{false};
};

// The manager of this process, built on first use; null with the error when it cannot be built. A manager
// answered lives as long as the holder: the library's, until the process ends.
SessionInformationManager* getSessionInformationManager(SessionInformationResources& resources,
                                                        qxerr::Status& status);

// The holder of the library in this process, made at its first use and never destroyed: a call still
// running on another thread while the process exits finds it whole. A child made by fork forgets its
// parent's at the fork and makes a holder of its own at its first use (qxfiles::OwnDescription says all
// that a child gives up), so that no lock it takes, of its threads or of the table's files, is one its
// parent took or holds. At exit, after the closer of the sessions left open, the watchers of this
// process's holder stop and its records go (stopAtExit).
SessionInformationResources& sessionInformationResources();

}  // namespace qxslid
