/*
 * Decides whether a session may be opened on a device, closes sessions that stand in its way, and
 * adds and erases records in the table shared by all processes. Nearly everything runs through
 * walk, which visits the records in place while the table is held and lets a visitor choose how to
 * go on; records of ended processes are erased on the way. addSession does not look for conflicts,
 * so a caller reserves first and keeps the same guard until the record is added. Closing a session
 * lets the table go for a while, after which positions and views from before are no longer valid.
 */
#include "qxslid/sessionInformationManager/SessionInformationManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "foundation/files/LockWait.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

// Shares a bit with the mask of each record that names at least one channel.
constexpr std::uint64_t kAllChannels = ~std::uint64_t{0};

// A watcher's stop waits, with the table held, for locks that a member of another process may hold: for
// half the time the table's guard has left at most, so that another process that asks for the table
// meanwhile, with a wait of its own as long as this one's, still has it within that wait.
LockDeadline watcherStopDeadline(const LockGuard& guard) {
    // With 8 seconds left for the table and a later lockDeadline, the stop may wait 4 seconds. A
    // deadline already past is returned as it is, which leaves no time to wait.
    const auto now = std::chrono::steady_clock::now();
    const LockDeadline tableBy = std::min(guard.deadline(), qxfiles::lockDeadline());
    return tableBy <= now ? tableBy : now + (tableBy - now) / 2;
}

}  // namespace

SessionInformationManager::SessionInformationManager(AutoCloseManagerInterface& autoClose,
                                                     ProcessCheckerInterface& checker,
                                                     SessionInformationTable& table)
    : autoClose_(autoClose),
      checker_(checker),
      policy_(checker),
      table_(table),
      deferred_([this](LockDeadline deadline, qxerr::Status& status) {
          // The guard is taken on the manager and not on table_, since only the manager's
          // lockUntil also removes the deferred records.
          const LockGuard once(*this, status, deadline);
      }) {}

// Deferred removals run before the caller gets to see the table. Their failures do not reach
// status, so a lock that was had stays a success.
void SessionInformationManager::lockUntil(LockDeadline deadline, qxerr::Status& status) {
    table_.lockUntil(deadline, status);
    if (!status.isError())
        removeDeferredRecords();
}

// Each removal holds the table once more, for the walk: the caller's lock is the outer one.
void SessionInformationManager::removeDeferredRecords() {
    // take empties the queue first, so each removal is tried once. The guard below locks table_
    // directly; through the manager it would come back into this method. A status for each removal
    // keeps one failure from stopping the others.
    for (const DeferredRemoval& removal : deferred_.take()) {
        qxerr::Status own;
        LockGuard guard(table_, own);
        eraseOwnRecord(guard, removal.sessionHandle, removal.owner, own);
    }
}

// The gate in front of each step of a walk. An earlier error gives a plain false and is kept as it
// is; a table not held without an error before it is a fault of the caller and is raised as one.
bool SessionInformationManager::holds(const LockGuard& guard, qxerr::Status& status) {
    if (!status.isError() && !guard.taken())
        addElaboration(raiseSoftwareFault(status), status, "The session information table is not held.");
    return !status.isError();
}

// Visits the records in table order until the visitor stops, no record is left or status turns to
// an error. An error set by a visitor takes effect at the next turn of the loop, after the
// visitor's answer has been carried out. The visitor may release the table only if it then answers
// restart or stop, because position points into the table.
template <typename Visitor>
void SessionInformationManager::walk(const LockGuard& guard, qxerr::Status& status, Visitor visit) {
    std::uint8_t* position = nullptr;
    bool fromStart = true;
    while (holds(guard, status)) {
        // The start is asked for again on each restart, and only once the table is known to be
        // held.
        if (std::exchange(fromStart, false))
            position = table_.begin();
        const std::optional<SessionInfoView> record = table_.recordAt(position, status);
        if (!record)
            return;
        switch (visit(*record, position)) {
            case Visit::next:
                // Records lie back to back, so the length leads to the next one: from a record of
                // 142 bytes at offset 0 to offset 142.
                position += record->length();
                break;
            case Visit::erase:
                // erase returns the position to go on from; adding the length of the erased record
                // as well would skip a record.
                position = table_.erase(position, status);
                break;
            case Visit::stop:
                return;
            case Visit::restart:
                fromStart = true;
                break;
        }
    }
}

template <typename Visitor>
void SessionInformationManager::walkLiveRecordsOf(const LockGuard& guard, const DeviceIdentifier& device,
                                                  qxerr::Status& status, Visitor visit) {
    // The device is compared first, so processes are checked only for records of this device. Even
    // a caller that merely asks a question may thus change the table, as dead records go on the
    // way.
    walk(guard, status, [&](const SessionInfoView& record, std::uint8_t*) {
        if (!(record.device() == device))
            return Visit::next;
        if (!policy_.isSessionAlive(record.identity(), status))
            return eraseDeadRecord(record);
        return visit(record);
    });
}

// Lets others have the table while close runs, since a session being closed may need it to take
// its own record out. The relock is tried even when close has failed, and it can fail itself: the
// caller must then look at guard.taken() before using the table, and must drop each view and
// position it had.
template <typename Close>
void SessionInformationManager::withTableReleased(LockGuard& guard, qxerr::Status& status, Close close) {
    guard.release();
    close();
    qxerr::Status relock;
    guard.lockAgain(relock);
    qxerr::Status::mergeFrom(status, relock);
}

// Does not erase by itself: the visitor has to hand the result back to walk, which does it. Only
// sessions closable from any process are watched, see addSession, so only they have shared objects
// to remove. This comes first because the identity is read from the record.
SessionInformationManager::Visit SessionInformationManager::eraseDeadRecord(const SessionInfoView& record) {
    if (record.autoCloseBehavior() == kAutoCloseFromAnyProcess)
        autoClose_.removeSharedObjects(record.identity());
    return Visit::erase;
}

// Goes through the whole table, whatever the device, and takes its own guard directly on table_,
// so deferred removals are not touched here. The table is written back under that same guard,
// before another process can change it.
void SessionInformationManager::removeStaleSessions(qxerr::Status& status, LockDeadline deadline) {
    LockGuard guard(table_, status, deadline);
    walk(guard, status, [&](const SessionInfoView& record, std::uint8_t*) {
        return policy_.isStale(record.identity(), status) ? eraseDeadRecord(record) : Visit::next;
    });
    writeBack(guard, status);
}

void SessionInformationManager::writeBack(LockGuard& guard, qxerr::Status& status) {
    // A table not held is passed over without an error, unlike in holds.
    if (guard.taken())
        table_.writeBack(status);
}

void SessionInformationManager::setCloseFunction(LockGuard&, CloseFunction close, qxerr::Status& status) {
    autoClose_.setCloseFunction(close, status);
}

// A pass that closes ends once a close request fails or a record survives its own request: rescanning
// would find the same record again for ever. A session closed before the table could be had again is
// gone whatever becomes of the open, and the refusal says so.
bool SessionInformationManager::checkCoexistence(LockGuard& guard, const DeviceIdentifier& device,
                                                 const ProcessInfo& owner, std::int32_t sessionKind,
                                                 std::uint64_t channels, std::int32_t priority, bool closing,
                                                 std::int32_t coexistenceBehavior, qxerr::Status& status) {
    // With closing false this only finds out whether each conflict could be cleared; with closing
    // true it clears them one by one and starts again after each. A true result of the closing
    // pass comes from a last scan without a release, so it is valid for as long as the guard keeps
    // the table.
    const ProcessInfo self = checker_.getCurrentProcessInfo(status);
    if (status.isError())
        return false;
    bool allowed = true;
    std::vector<SessionIdentity> requested;
    walk(guard, status, [&](const SessionInfoView& record, std::uint8_t*) {
        if (!(record.device() == device))
            return Visit::next;
        const SessionIdentity identity = record.identity();
        // Both halves must match: a record this process registered for another owner counts as a
        // foreign one.
        const bool sameProcess = identity.ownerProcess == owner && identity.registeringProcess == self;
        if (!sameProcess && !policy_.isSessionAlive(identity, status))
            return eraseDeadRecord(record);
        // One of the two sessions allowing the overlap is enough, but only within the same
        // process.
        const bool overlapAllowed =
            sameProcess && (record.coexistenceBehavior() == kAllowSessionOverlapSameProcess ||
                            coexistenceBehavior == kAllowSessionOverlapSameProcess);
        // Masks 0x3 and 0x6 share bit 1 and conflict; 0x3 and 0xC share none, so both sessions can
        // be open side by side.
        if (!policy_.kindsConflict(record.sessionKind(), sessionKind) ||
            (record.channels() & channels) == 0 || overlapAllowed)
            return Visit::next;
        const std::int32_t behavior = record.autoCloseBehavior();
        // A session of the same process may be closed unless it is set to never; one of another
        // process only when it allows closing from any process. A record with fromSameProcess
        // therefore blocks a foreign request.
        const bool closable =
            sameProcess ? behavior != kAutoCloseNever : behavior == kAutoCloseFromAnyProcess;
        const bool survived = std::find(requested.begin(), requested.end(), identity) != requested.end();
        // Equal priority is enough to replace a session: a request of 5 may close a record of 5,
        // one of 4 may not.
        if (priority < record.priority() || !closable || survived) {
            allowed = false;
            return Visit::stop;
        }
        // A conflict that could be cleared is no obstacle in the pass that closes nothing; the
        // scan goes on to look for one that is.
        if (!closing)
            return Visit::next;
        // Noted before the close so that the next scan recognises a record that is still there.
        // identity is a copy, as the record itself may move or vanish once the table is released.
        reportingMemoryFull(status, [&] { requested.push_back(identity); });
        bool closed = false;
        withTableReleased(guard, status, [&] {
            autoClose_.closeSession(identity, behavior, status);
            closed = !status.isError();
        });
        if (closed && !guard.taken())
            qxerr::openTranslatorData(status)
                .addComment("The session this one was to replace has been closed")
                .addUsageUInt32("Closed Session", identity.sessionHandle);
        // Others may have added or erased records while the table was free, so the scan cannot go
        // on from the old position.
        return Visit::restart;
    });
    return allowed && !status.isError();
}

bool SessionInformationManager::canReserve(LockGuard& guard, const DeviceIdentifier& device,
                                           const ProcessInfo& owner, std::int32_t sessionKind,
                                           std::uint64_t channels, std::int32_t priority,
                                           std::int32_t coexistenceBehavior, qxerr::Status& status) {
    // Closes nothing, though records of ended processes are still erased. The answer is worth
    // something only while the guard keeps the table.
    return checkCoexistence(guard, device, owner, sessionKind, channels, priority, false, coexistenceBehavior,
                            status);
}

bool SessionInformationManager::canReserveForCurrentProcess(LockGuard& guard, const DeviceIdentifier& device,
                                                            std::int32_t sessionKind, std::uint64_t channels,
                                                            std::int32_t priority, qxerr::Status& status) {
    const ProcessInfo self = checker_.getCurrentProcessInfo(status);
    return canReserve(guard, device, self, sessionKind, channels, priority, kRespectAutoCloseBehavior,
                      status);
}

bool SessionInformationManager::reserveDevice(LockGuard& guard, const DeviceIdentifier& device,
                                              std::int32_t errorCode, qxerr::Status& status) {
    // Priority 0 means that a conflicting session with a higher priority refuses the reservation,
    // even if it could be closed otherwise.
    return reserveForCurrentProcess(guard, device, errorCode, kWholeDeviceReservation, kAllChannels, 0,
                                    status);
}

bool SessionInformationManager::reserve(LockGuard& guard, const DeviceIdentifier& device,
                                        const ProcessInfo& owner, std::int32_t errorCode,
                                        std::int32_t sessionKind, std::uint64_t channels,
                                        std::int32_t priority, std::int32_t coexistenceBehavior,
                                        qxerr::Status& status) {
    if (status.isError())
        return false;
    // The first pass closes nothing, so that a request bound to fail costs no session. With one
    // closable session and a second one set to never, a single pass would close the first and then
    // be refused by the second.
    const bool allowed = checkCoexistence(guard, device, owner, sessionKind, channels, priority, false,
                                          coexistenceBehavior, status) &&
                         checkCoexistence(guard, device, owner, sessionKind, channels, priority, true,
                                          coexistenceBehavior, status);
    // An errorCode of 0 asks for the bare answer: the refusal is then only the false returned.
    if (!allowed && errorCode != 0)
        QXERR_RAISE_FORWARDED(status, errorCode, qxerr::forwarded::errorCodeIfResourceReserved);
    return allowed;
}

bool SessionInformationManager::reserveForCurrentProcess(LockGuard& guard, const DeviceIdentifier& device,
                                                         std::int32_t errorCode, std::int32_t sessionKind,
                                                         std::uint64_t channels, std::int32_t priority,
                                                         qxerr::Status& status) {
    const ProcessInfo self = checker_.getCurrentProcessInfo(status);
    return reserve(guard, device, self, errorCode, sessionKind, channels, priority, kRespectAutoCloseBehavior,
                   status);
}

bool SessionInformationManager::isDeviceInUse(LockGuard& guard, const DeviceIdentifier& device,
                                              qxerr::Status& status) {
    bool inUse = false;
    walkLiveRecordsOf(guard, device, status, [&](const SessionInfoView&) {
        inUse = true;
        return Visit::stop;
    });
    // A walk that failed also gives false, so status has to be checked before the device is taken
    // as unused.
    return inUse && !status.isError();
}

bool SessionInformationManager::hasMatchingSession(LockGuard& guard, const DeviceIdentifier& device,
                                                   std::int32_t autoCloseBehavior, std::int32_t sessionKind,
                                                   std::uint64_t channels, qxerr::Status& status) {
    bool matching = false;
    walkLiveRecordsOf(guard, device, status, [&](const SessionInfoView& record) {
        // Set anew for each live record of the device, so the walk must stop at the first match or
        // a later record would overwrite it.
        matching = record.autoCloseBehavior() == autoCloseBehavior && record.sessionKind() == sessionKind &&
                   (record.channels() & channels) != 0;
        return matching ? Visit::stop : Visit::next;
    });
    return matching && !status.isError();
}

void SessionInformationManager::addSession(LockGuard& guard, const SessionDescription& description,
                                           const char* resourceName, const char* groupResourceName,
                                           qxerr::Status& status) {
    const ProcessInfo self = checker_.getCurrentProcessInfo(status);
    if (!holds(guard, status))
        return;
    // Comes before the record is in the table: other processes judge by this lock whether the
    // process runs, and would erase a record whose process holds none.
    checker_.holdLockOfCurrentProcess(status);
    SessionIdentity identity = description.identity;
    // The registering process is this one, whatever the description says; eraseOwnRecord later
    // finds the record by it.
    identity.registeringProcess = self;
    std::vector<std::uint8_t> record;
    reportingMemoryFull(status, [&] {
        SessionDescription registered = description;
        registered.identity = identity;
        record = buildSessionRecord(registered, resourceName, groupResourceName);
    });
    // Watching starts before the append, so a session that cannot be watched gets no record. If
    // the append then fails, the watcher is stopped again, as no record would ever lead to its
    // removal.
    const bool watched = description.autoCloseBehavior == kAutoCloseFromAnyProcess;
    if (watched)
        autoClose_.startWatching(identity, status);
    if (status.isError())
        return;
    table_.append(record, status);
    if (status.isError() && watched) {
        // status already carries the error of the append, so the stop reports into a status of its
        // own, merged afterwards.
        qxerr::Status own;
        autoClose_.stopWatching(identity, own, watcherStopDeadline(guard));
        qxerr::Status::mergeFrom(status, own);
    }
}

void SessionInformationManager::addSessionForCurrentProcess(LockGuard& guard,
                                                            const SessionDescription& description,
                                                            const char* resourceName,
                                                            const char* groupResourceName,
                                                            qxerr::Status& status) {
    // Owner and coexistence behavior of the description are replaced in a copy; the other fields
    // are passed on unchanged.
    SessionDescription own = description;
    own.identity.ownerProcess = checker_.getCurrentProcessInfo(status);
    own.coexistenceBehavior = kRespectAutoCloseBehavior;
    addSession(guard, own, resourceName, groupResourceName, status);
}

void SessionInformationManager::getChannelMasks(LockGuard& guard, const DeviceIdentifier& device,
                                                std::vector<std::uint64_t>& masks, qxerr::Status& status) {
    if (status.isError())
        return;
    // Cleared only after the error check, so a call with an earlier error leaves the caller's
    // masks alone. Each live record then gives one entry, not merged with others: records with 0x3
    // and 0x4 give two masks.
    masks.clear();
    walkLiveRecordsOf(guard, device, status, [&](const SessionInfoView& record) {
        reportingMemoryFull(status, [&] { masks.push_back(record.channels()); });
        return Visit::next;
    });
}

void SessionInformationManager::getSessions(LockGuard& guard, const DeviceIdentifier& device,
                                            std::vector<SessionInfoView>& sessions, qxerr::Status& status) {
    if (status.isError())
        return;
    sessions.clear();
    // Uses walk and not walkLiveRecordsOf, since the views collected point into the table and
    // erasing a dead record would make them invalid. Dead records are just left out. For the same
    // reason the caller must keep the guard, and neither add nor remove a session, while it uses
    // the views.
    walk(guard, status, [&](const SessionInfoView& record, std::uint8_t*) {
        if (record.device() == device && policy_.isSessionAlive(record.identity(), status))
            reportingMemoryFull(status, [&] { sessions.push_back(record); });
        return Visit::next;
    });
}

void SessionInformationManager::clearLinkedSession(LockGuard& guard, std::uint32_t sessionHandle,
                                                   qxerr::Status& status) {
    const ProcessInfo self = checker_.getCurrentProcessInfo(status);
    walk(guard, status, [&](const SessionInfoView& record, std::uint8_t* position) {
        const SessionIdentity identity = record.identity();
        if (identity.sessionHandle != sessionHandle || !(identity.registeringProcess == self))
            return Visit::next;
        // Only this field changes, in place, so no record moves. A later removeSession of this
        // handle then finds no link and closes no second session.
        setLinkedSession(position, kNoLinkedSession);
        return Visit::stop;
    });
}

// Finds the record by handle, owner and registering process together, because the same handle can
// occur in several processes. Erases the first match and returns what removeSession needs from it;
// with no match the result keeps its defaults and status gets no error for that.
SessionInformationManager::ErasedRecord SessionInformationManager::eraseOwnRecord(LockGuard& guard,
                                                                                  std::uint32_t sessionHandle,
                                                                                  const ProcessInfo& owner,
                                                                                  qxerr::Status& status) {
    const ProcessInfo self = checker_.getCurrentProcessInfo(status);
    ErasedRecord erased;
    walk(guard, status, [&](const SessionInfoView& record, std::uint8_t* position) {
        const SessionIdentity identity = record.identity();
        if (identity.sessionHandle != sessionHandle || !(identity.ownerProcess == owner) ||
            !(identity.registeringProcess == self))
            return Visit::next;
        // Mirrors addSession, which starts a watcher for this behavior alone.
        if (record.autoCloseBehavior() == kAutoCloseFromAnyProcess)
            autoClose_.stopWatching(identity, status, watcherStopDeadline(guard));
        // Copied out before the erase, because record is a view of the bytes about to go.
        erased = {identity, record.linkedSession()};
        // A status of its own lets the erase be tried even when stopping the watcher has failed;
        // otherwise the record of a closed session could stay behind.
        qxerr::Status own;
        table_.erase(position, own);
        qxerr::Status::mergeFrom(status, own);
        return Visit::stop;
    });
    return erased;
}

void SessionInformationManager::removeSession(LockGuard& guard, std::uint32_t sessionHandle,
                                              const ProcessInfo& owner, qxerr::Status& status) {
    const ErasedRecord erased = eraseOwnRecord(guard, sessionHandle, owner, status);
    if (status.isError() || erased.linkedSession == kNoLinkedSession)
        return;
    // The linked session belongs to the same two processes and differs only in its handle:
    // removing session 7 with a link to 9 closes 9. The record of 7 is already gone when the table
    // is released, so nobody meets it during that close.
    SessionIdentity linked = erased.identity;
    linked.sessionHandle = erased.linkedSession;
    withTableReleased(guard, status, [&] { autoClose_.closeSessionInProcess(linked, status); });
}

void SessionInformationManager::removeSessionForCurrentProcess(LockGuard& guard, std::uint32_t sessionHandle,
                                                               qxerr::Status& status) {
    const ProcessInfo self = checker_.getCurrentProcessInfo(status);
    removeSession(guard, sessionHandle, self, status);
}

void SessionInformationManager::removeSessionLaterForCurrentProcess(std::uint32_t sessionHandle,
                                                                    qxerr::Status& status) {
    qxerr::Status own;
    const ProcessInfo self = checker_.getCurrentProcessInfo(own);
    // Needs no guard, as it is meant for a table that could not be had. When the removal cannot be
    // queued, the comment below is left out, since its promise would not be true.
    if (own.isError() || !deferred_.add({sessionHandle, self}))
        return;
    qxerr::openTranslatorData(status).addComment(
        "The session is closed; its record in the session table goes as soon as the table's lock can be "
        "had, at the latest at the next open or close in this process");
}

}  // namespace qxslid
