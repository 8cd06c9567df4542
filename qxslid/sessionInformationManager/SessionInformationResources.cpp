#include "qxslid/sessionInformationManager/SessionInformationResources.h"

#include <string>

#include "foundation/files/LockWait.h"
#include "foundation/files/OwnDescription.h"
#include "foundation/qxhtl/AtExit.h"
#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/processChecker/ProcessLock.h"
#include "qxslid/sharedMemory/GrowableSharedMemory.h"
#include "qxslid/utilities/RecursiveMutex.h"

namespace qxslid {
namespace {

constexpr std::uint64_t kAutoCloseRegionSize = 4;

// A table that cannot be opened is, after an install for the whole system, most often a state folder the
// user may not write, which only an administrator can set right.
void pointToSharedStateSetUp(qxerr::Status& status) {
    if (status.code != qxerr::catalogue::qxapalerr_resourceNotFound.code)
        return;
    qxerr::openTranslatorData(status).addUsageString(
        "Shared State",
        "every user of the driver must be able to write its folder; see \"Shared state\" in "
        "the driver's README");
}

}  // namespace

SessionInformationResources::SessionInformationResources()
    : sharedObjects_(kSessionInformationBaseName, kAutoCloseRegionSize),
      watchers_(kSessionInformationBaseName, sharedObjects_),
      signallers_(sharedObjects_) {
    mutexCreated_ = initRecursiveMutex(mutex_);
    if (!mutexCreated_)
        raiseSoftwareFault(status_);
}

// The watchers are joined first and the process-local mutex goes last: until its join a watcher may be
// closing a session through the manager, which it reaches through this holder.
SessionInformationResources::~SessionInformationResources() {
    releaseSharedObjects(kNoDeadline);
    if (mutexCreated_)
        ::pthread_mutex_destroy(&mutex_);
}

// Neither the holder's mutex nor the objects are touched: a watcher joined here may be closing a session,
// which asks for the manager, and calls on other threads go on using them until the process ends.
void SessionInformationResources::stopAtExit() {
    if (built_.load(std::memory_order_acquire))
        stopSharedObjects(qxhtl::exitDeadline());
}

// The records are removed before the manager goes: the removal takes the objects of dead sessions along
// through the auto-close manager, and this process's records with them, those of sessions closed without
// the table too.
void SessionInformationResources::stopSharedObjects(LockDeadline deadline) {
    if (autoClose_)
        autoClose_->stopAll(deadline);
    if (manager_) {
        qxerr::Status removal;
        manager_->stopDeferredRemovals(deadline);
        manager_->removeStaleSessions(removal, deadline);
        // A record left names this process still: its lock file tells that it runs until it ends.
        if (!removal.isError())
            removeOwnProcessLock();
    }
}

void SessionInformationResources::releaseSharedObjects(LockDeadline deadline) {
    stopSharedObjects(deadline);
    built_.store(false, std::memory_order_release);
    manager_.reset();
    autoClose_.reset();
    managerMutex_.reset();
    table_.reset();
}

void SessionInformationResources::build(qxerr::Status& status) {
    // Before the table is read: a second copy of the driver in this process is refused here, before it
    // could take the first copy's records for stale ones of its own.
    checker_.holdLockOfCurrentProcess(status);
    reportingMemoryFull(status, [&] {
        auto memory = std::make_unique<GrowableSharedMemory>(kSessionInformationBaseName,
                                                             SessionInformationTable::kRegionContents, status,
                                                             qxfiles::lockDeadline());
        SessionInformationTable::explainHeldElsewhere(status);
        if (status.isError())
            return;
        // The records dropped with the old table named the objects of sessions whose processes were
        // killed; nothing else would ever remove those.
        if (memory->startedEmpty()) {
            removeCrossProcessAutoCloseObjectsOfGoneProcesses(kSessionInformationBaseName);
            removeProcessLocksOfGoneProcesses();
        }
        table_ = std::make_unique<SessionInformationTable>(std::move(memory), status);
        if (status.isError())
            return;
        managerMutex_ = std::make_unique<MutexCrossProcess>(
            (std::string(kSessionInformationBaseName) + "AutoCloseManagerMutex").c_str(), status);
        if (status.isError())
            return;
        autoClose_ = std::make_unique<AutoCloseManager>(kSessionInformationBaseName, *managerMutex_,
                                                        watchers_, signallers_);
        manager_ = std::make_unique<SessionInformationManager>(*autoClose_, checker_, *table_);
        manager_->removeStaleSessions(status);
    });
}

SessionInformationManager* getSessionInformationManager(SessionInformationResources& resources,
                                                        qxerr::Status& status) {
    if (!resources.mutexCreated_) {
        qxerr::Status::mergeCopy(status, resources.status_);
        return nullptr;
    }
    ::pthread_mutex_lock(&resources.mutex_);
    qxerr::Status::mergeCopy(status, resources.status_);
    // A failed build leaves nothing behind, so that the next call builds again once its cause is gone.
    if (!status.isError() && !resources.manager_) {
        resources.build(status);
        if (status.isError()) {
            // This process has no record yet: the removal of stale ones is tried once, not waited for again.
            resources.releaseSharedObjects(std::chrono::steady_clock::now());
            pointToSharedStateSetUp(status);
        } else {
            resources.built_.store(true, std::memory_order_release);
        }
    }
    SessionInformationManager* manager = status.isError() ? nullptr : resources.manager_.get();
    ::pthread_mutex_unlock(&resources.mutex_);
    return manager;
}

namespace {

std::atomic<SessionInformationResources*> processHolder{nullptr};

// A child made by fork makes a holder of its own at its first use; its parent's stays untouched there.
void forgetHolderInChild() {
    processHolder.store(nullptr, std::memory_order_relaxed);
}

const bool forgottenInChildren = (qxfiles::forgetInForkedChild(forgetHolderInChild), true);

// Made without a lock, as a child made by fork makes its own.
SessionInformationResources& holderOfThisProcess() {
    SessionInformationResources* current = processHolder.load(std::memory_order_acquire);
    while (!current) {
        auto* made = new SessionInformationResources;
        if (processHolder.compare_exchange_strong(current, made, std::memory_order_acq_rel)) {
            current = made;
        } else {
            delete made;
        }
    }
    return *current;
}

}  // namespace

SessionInformationResources& sessionInformationResources() {
    SessionInformationResources& resources = holderOfThisProcess();
    // Made after the first holder and before the closer of the plug-in sessions (every open asks for the
    // manager before it makes its session), so it runs after that closer at exit.
    static const qxhtl::AtExit stop([] {
        if (SessionInformationResources* holder = processHolder.load(std::memory_order_acquire))
            holder->stopAtExit();
    });
    return resources;
}

}  // namespace qxslid
