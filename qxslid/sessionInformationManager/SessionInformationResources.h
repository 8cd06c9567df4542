#pragma once

#include <pthread.h>

#include <memory>

#include "qxslid/autoClose/AutoCloseManager.h"
#include "qxslid/sessionInformationManager/SessionInformationManager.h"
#include "qxslid/utilities/MutexCrossProcess.h"

namespace qxslid {

// The process-wide holder of the session-information objects. Construction touches no file and starts
// no thread; getSessionInformationManager builds the shared objects on first use, under the holder's
// process-local mutex. A failed build is undone and tried again at the next call.
class SessionInformationResources {
public:
    // The library's holder goes with the process at exit; a test's goes before.
    enum class End { atExit, beforeExit };

    explicit SessionInformationResources(End end = End::beforeExit);
    // Stops and joins every watcher, removes this process's records, then releases the manager, the
    // auto-close manager, the manager mutex, the table and last its own mutex. At exit the table's lock
    // is waited for only until the closers' deadline (else as any lock of the table): past it the records
    // stay for the table's cleanup of dead processes.
    ~SessionInformationResources();
    SessionInformationResources(const SessionInformationResources&) = delete;
    SessionInformationResources& operator=(const SessionInformationResources&) = delete;

    ProcessChecker& processChecker() { return checker_; }

private:
    friend SessionInformationManager* getSessionInformationManager(SessionInformationResources& resources,
                                                                   qxerr::Status& status);
    void build(qxerr::Status& status);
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
    End end_;
};

// The manager of this process, built on first use; null with the error when it cannot be built.
SessionInformationManager* getSessionInformationManager(SessionInformationResources& resources,
                                                        qxerr::Status& status);

// The one holder of the library, constructed at load and destroyed at unload or exit.
SessionInformationResources& sessionInformationResources();

}  // namespace qxslid
