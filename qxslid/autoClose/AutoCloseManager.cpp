#include "qxslid/autoClose/AutoCloseManager.h"

#include <chrono>
#include <thread>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

using qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController;

bool isMissingObject(std::int32_t code) {
    using namespace qxVelmarQXFgenPlugin::nQXAPAL000;
    return code == kErrorResourceNotFound || code == kErrorObjectNotFound;
}

}  // namespace

AutoCloseManager::AutoCloseManager(const char* baseName, LockableInterface& mutex,
                                   CrossProcessAutoCloseThreadFactoryInterface& watchers,
                                   CrossProcessAutoCloseThreadSignallerFactoryInterface& signallers)
    : baseName_(baseName), mutex_(mutex), watchers_(watchers), signallers_(signallers) {}

AutoCloseManager::~AutoCloseManager() {
    stopAll();
}

void AutoCloseManager::WatcherEntry::run() {
    watcher->run();
    finished.store(true);
}

// The watchers are taken out of the map, their names removed, under the mutex; they are told to stop and
// joined with it released: a stop waits for the lock of a region, which a member of another process may
// hold, and every other process's open and close takes the mutex meanwhile. A watcher that is closing its
// session right now takes that mutex on the way.
void AutoCloseManager::stopAll(LockDeadline deadline) {
    RbTreeHead stopping{};
    {
        qxerr::Status lockStatus;
        LockGuard guard(mutex_, lockStatus, deadline);
        if (!guard.taken())
            return;
        removeFinishedEntries();
        while (auto* entry = static_cast<WatcherEntry*>(rbTreeStep(&map_, nullptr, 1))) {
            rbTreeErase(entry);
            removeCrossProcessAutoCloseObjects(baseName_.c_str(), entry->identity);
            insertInto(stopping, entry);
        }
    }
    for (RbTreeNode* node = rbTreeStep(&stopping, nullptr, 1); node; node = rbTreeStep(&stopping, node, 1))
        static_cast<WatcherEntry*>(node)->watcher->stop(deadline);
    const LockDeadline joinDeadline = std::max(deadline, std::chrono::steady_clock::now() + kJoinGrace);
    while (auto* entry = static_cast<WatcherEntry*>(rbTreeStep(&stopping, nullptr, 1))) {
        rbTreeErase(entry);
        if (joinBy(*entry, joinDeadline))
            delete entry;
    }
}

bool AutoCloseManager::joinBy(WatcherEntry& entry, LockDeadline deadline) {
    constexpr auto kPollInterval = std::chrono::milliseconds(5);
    while (!entry.finished.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    if (!entry.finished.load())
        return false;
    entry.controller->join();
    return true;
}

void AutoCloseManager::setCloseFunction(CloseFunction close, qxerr::Status& status) {
    if (status.isError())
        return;
    close_.store(close);
    watchers_.setCloseFunction(close, status);
}

bool AutoCloseManager::requireCloseFunction(qxerr::Status& status) {
    if (status.isError())
        return false;
    if (!close_.load())
        addElaboration(raiseSoftwareFault(status), status,
                       "You must set the CloseFunctionPtr prior to calling any functions.");
    return !status.isError();
}

AutoCloseManager::WatcherEntry* AutoCloseManager::find(const SessionIdentity& identity) {
    RbTreeNode* node = map_.root;
    while (node) {
        auto* entry = static_cast<WatcherEntry*>(node);
        if (identity < entry->identity)
            node = node->children[0];
        else if (entry->identity < identity)
            node = node->children[1];
        else
            return entry;
    }
    return nullptr;
}

void AutoCloseManager::startWatching(const SessionIdentity& identity, qxerr::Status& status) {
    if (!requireCloseFunction(status))
        return;
    LockGuard guard(mutex_, status);
    if (status.isError())
        return;
    removeFinishedEntries();
    if (find(identity))
        return;
    std::unique_ptr<WatcherEntry> entry = startWatcher(identity, status);
    if (!entry) {
        // What the failed start made would stay for ever: no record names it.
        removeCrossProcessAutoCloseObjects(baseName_.c_str(), identity);
        return;
    }
    insert(entry.release());
}

void AutoCloseManager::insert(WatcherEntry* entry) {
    insertInto(map_, entry);
}

void AutoCloseManager::insertInto(RbTreeHead& tree, WatcherEntry* entry) {
    rbTreeInsert(
        &tree, entry,
        [](const RbTreeNode* node, const RbTreeNode* existing, void*) {
            return static_cast<const WatcherEntry*>(node)->identity <
                   static_cast<const WatcherEntry*>(existing)->identity;
        },
        nullptr);
}

std::unique_ptr<AutoCloseManager::WatcherEntry> AutoCloseManager::startWatcher(
    const SessionIdentity& identity, qxerr::Status& status) {
    std::shared_ptr<CrossProcessAutoCloseThreadInterface> watcher = watchers_.create(identity, status);
    if (!watcher)
        return nullptr;
    std::unique_ptr<WatcherEntry> entry;
    reportingMemoryFull(status, [&] {
        entry = std::make_unique<WatcherEntry>();
        entry->identity = identity;
        entry->watcher = std::move(watcher);
        entry->controller = std::make_shared<tThreadController>();
    });
    if (status.isError())
        return nullptr;
    nQXAPALS100::tStatus platform;
    entry->controller->start(entry.get(), platform);
    qxerr::ThrowingAPALStatus::toStatus(platform, status);
    return status.isError() ? nullptr : std::move(entry);
}

// The watcher is stopped out of the map with the mutex released: the lock of its region, which a member
// of another process may hold, is waited for by the deadline while other sessions start and stop their
// watchers. One that did not acknowledge (it serves a close, or its region no longer tells it to stop)
// goes back to be joined once it has ended; without the mutex again it is left to the process's end.
void AutoCloseManager::stopWatching(const SessionIdentity& identity, qxerr::Status& status,
                                    LockDeadline deadline) {
    if (!requireCloseFunction(status))
        return;
    LockGuard guard(mutex_, status, deadline);
    if (status.isError())
        return;
    removeFinishedEntries();
    WatcherEntry* entry = find(identity);
    if (entry) {
        rbTreeErase(entry);
        guard.release();
        const bool stopped = stopEntry(*entry, deadline);
        qxerr::Status relock;
        guard.lockAgain(relock);
        qxerr::Status::mergeFrom(status, relock);
        if (stopped) {
            entry->controller->join();
            delete entry;
        } else if (guard.taken()) {
            insert(entry);
        }
    }
    if (guard.taken())
        removeCrossProcessAutoCloseObjects(baseName_.c_str(), identity);
}

std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface> AutoCloseManager::openSignaller(
    const SessionIdentity& identity, qxerr::Status& status, LockDeadline openBy) {
    if (status.isError())
        return nullptr;
    qxerr::Status opening;
    auto signaller = signallers_.create(identity, opening, openBy);
    if (!isMissingObject(opening.code))
        qxerr::Status::mergeFrom(status, opening);
    return status.isError() ? nullptr : std::move(signaller);
}

// A watcher whose close request is being served does not acknowledge: it runs the close function,
// perhaps on this very thread, and cannot be joined here. Nor does one whose objects no longer tell it to
// stop; it ends on its own stop in this process. That stop ends the watch whatever became of the request
// through its region, so a region lock or an acknowledgement not had leaves the caller nothing undone.
bool AutoCloseManager::stopEntry(WatcherEntry& entry, LockDeadline deadline) {
    qxerr::Status request;
    auto signaller = openSignaller(entry.identity, request, deadline);
    const bool stopped = signaller && signaller->requestStop(request, deadline);
    entry.watcher->stop(deadline);
    return stopped && !request.isError();
}

void AutoCloseManager::removeEntry(WatcherEntry* entry) {
    auto watcher = entry->watcher;
    auto controller = entry->controller;
    controller->join();
    rbTreeErase(entry);
    delete entry;
}

void AutoCloseManager::removeFinishedEntries() {
    RbTreeNode* node = rbTreeStep(&map_, nullptr, 1);
    while (node) {
        auto* entry = static_cast<WatcherEntry*>(node);
        node = rbTreeStep(&map_, node, 1);
        if (entry->finished.load())
            removeEntry(entry);
    }
}

// The watcher is joined only once it has acknowledged: after a time-out it may still be closing the
// session, and its close stops the watch under this very mutex. It is joined once it has ended.
void AutoCloseManager::closeSession(const SessionIdentity& identity, std::int32_t autoCloseBehavior,
                                    qxerr::Status& status) {
    if (status.isError())
        return;
    if (autoCloseBehavior != 2) {
        closeSessionInProcess(identity, status);
        return;
    }
    LockGuard guard(mutex_, status);
    if (guard.taken())
        removeFinishedEntries();
    auto signaller = openSignaller(identity, status);
    if (!signaller)
        return;
    const bool watchedHere = find(identity) != nullptr;
    guard.release();
    const bool acknowledged = signaller->requestClose(status);
    qxerr::Status relock;
    LockGuard again(mutex_, relock);
    if (WatcherEntry* entry = watchedHere && acknowledged && again.taken() ? find(identity) : nullptr)
        removeEntry(entry);
    qxerr::Status::mergeFrom(status, relock);
}

void AutoCloseManager::removeSharedObjects(const SessionIdentity& identity) {
    removeCrossProcessAutoCloseObjects(baseName_.c_str(), identity);
}

std::int32_t AutoCloseManager::closeSessionInProcess(const SessionIdentity& identity, qxerr::Status&) {
    const CloseFunction close = close_.load();
    return close ? close(identity.sessionHandle, nullptr) : 0;
}

}  // namespace qxslid
