#include "qxslid/sessionInformationManager/SessionInformationResources.h"

#include <string>

#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "foundation/qxsysq/InstallDirectories.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/sharedMemory/GrowableSharedMemory.h"
#include "qxslid/utilities/RecursiveMutex.h"

namespace qxslid {
namespace {

constexpr std::uint64_t kAutoCloseRegionSize = 4;

SessionInformationResources theResources(SessionInformationResources::End::atExit);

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

SessionInformationResources::SessionInformationResources(End end)
    : sharedObjects_(kSessionInformationBaseName, kAutoCloseRegionSize),
      watchers_(kSessionInformationBaseName, sharedObjects_),
      signallers_(sharedObjects_),
      end_(end) {
    // The install-directory table is built before this holder, so that it is destroyed after it:
    // stopping the watchers at exit opens their shared objects by path.
    qxhtl::BasicString unused;
    qxerr::Status ignored;
    qxsysq::getSharedStateDir(unused, ignored);
    mutexCreated_ = initRecursiveMutex(mutex_);
    if (!mutexCreated_)
        raiseSoftwareFault(status_);
}

// The watchers are joined first and the process-local mutex goes last: until its join a watcher may be
// closing a session through the manager, which it reaches through this holder.
SessionInformationResources::~SessionInformationResources() {
    releaseSharedObjects(end_ == End::atExit ? qxhtl::exitDeadline() : kNoDeadline);
    if (mutexCreated_)
        ::pthread_mutex_destroy(&mutex_);
}

// The records are removed before the manager goes: the removal takes the objects of dead sessions along
// through the auto-close manager.
void SessionInformationResources::releaseSharedObjects(LockDeadline deadline) {
    if (autoClose_)
        autoClose_->stopAll(deadline);
    if (manager_) {
        qxerr::Status ignored;
        manager_->removeStaleSessions(ignored, deadline);
    }
    manager_.reset();
    autoClose_.reset();
    managerMutex_.reset();
    table_.reset();
}

void SessionInformationResources::build(qxerr::Status& status) {
    reportingMemoryFull(status, [&] {
        auto memory = std::make_unique<GrowableSharedMemory>(kSessionInformationBaseName,
                                                             SessionInformationTable::kRegionContents, status,
                                                             SessionInformationTable::lockDeadline());
        SessionInformationTable::explainHeldElsewhere(status);
        if (status.isError())
            return;
        // The records dropped with the old table named the objects of sessions whose processes were
        // killed; nothing else would ever remove those.
        if (memory->startedEmpty())
            removeCrossProcessAutoCloseObjectsOfGoneProcesses(kSessionInformationBaseName);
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
        }
    }
    SessionInformationManager* manager = status.isError() ? nullptr : resources.manager_.get();
    ::pthread_mutex_unlock(&resources.mutex_);
    return manager;
}

SessionInformationResources& sessionInformationResources() {
    return theResources;
}

}  // namespace qxslid
