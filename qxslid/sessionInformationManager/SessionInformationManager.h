#pragma once

#include <cstdint>
#include <vector>

#include "qxslid/autoClose/AutoCloseManager.h"
#include "qxslid/sessionInformationManager/DeferredRecordRemovals.h"
#include "qxslid/sessionInformationManager/SessionInformationTable.h"
#include "qxslid/sessionInformationManager/SessionPolicy.h"

namespace qxslid {

// Decides across all processes whether a session may open on a board, closes older sessions that allow
// it, and keeps the shared table of open sessions. The operations taking a LockGuard are called with the
// manager locked (once) through that guard; each does nothing and answers false when the status already
// holds an error, and none reads the table through a guard that does not hold it. The lock is released
// while a close function runs and taken again by the guard's deadline, so positions in the table do not
// survive those calls; a lock not taken again leaves the guard not holding it and is the status (an open
// whose conflicting session was closed meanwhile says so). Records of processes that died are removed by
// the scans that meet them.
class SessionInformationManagerInterface : public LockableInterface {
public:
    virtual void setCloseFunction(LockGuard& guard, CloseFunction close, qxerr::Status& status) = 0;
    virtual bool canReserve(LockGuard& guard, const DeviceIdentifier& device, const ProcessInfo& owner,
                            std::int32_t sessionKind, std::uint64_t channels, std::int32_t priority,
                            std::int32_t coexistenceBehavior, qxerr::Status& status) = 0;
    virtual bool canReserveForCurrentProcess(LockGuard& guard, const DeviceIdentifier& device,
                                             std::int32_t sessionKind, std::uint64_t channels,
                                             std::int32_t priority, qxerr::Status& status) = 0;
    virtual bool reserveDevice(LockGuard& guard, const DeviceIdentifier& device, std::int32_t errorCode,
                               qxerr::Status& status) = 0;
    // Nothing is closed unless every conflicting session can be; a refusal applies errorCode (when not 0).
    virtual bool reserve(LockGuard& guard, const DeviceIdentifier& device, const ProcessInfo& owner,
                         std::int32_t errorCode, std::int32_t sessionKind, std::uint64_t channels,
                         std::int32_t priority, std::int32_t coexistenceBehavior, qxerr::Status& status) = 0;
    virtual bool reserveForCurrentProcess(LockGuard& guard, const DeviceIdentifier& device,
                                          std::int32_t errorCode, std::int32_t sessionKind,
                                          std::uint64_t channels, std::int32_t priority,
                                          qxerr::Status& status) = 0;
    virtual bool isDeviceInUse(LockGuard& guard, const DeviceIdentifier& device, qxerr::Status& status) = 0;
    virtual bool hasMatchingSession(LockGuard& guard, const DeviceIdentifier& device,
                                    std::int32_t autoCloseBehavior, std::int32_t sessionKind,
                                    std::uint64_t channels, qxerr::Status& status) = 0;
    // The record of description (its registering process becomes this process); behaviour 2 starts
    // the session's watcher first.
    virtual void addSession(LockGuard& guard, const SessionDescription& description, const char* resourceName,
                            const char* groupResourceName, qxerr::Status& status) = 0;
    // addSession with this process as owner and coexistence behaviour 0.
    virtual void addSessionForCurrentProcess(LockGuard& guard, const SessionDescription& description,
                                             const char* resourceName, const char* groupResourceName,
                                             qxerr::Status& status) = 0;
    virtual void getChannelMasks(LockGuard& guard, const DeviceIdentifier& device,
                                 std::vector<std::uint64_t>& masks, qxerr::Status& status) = 0;
    // Views valid while the caller keeps the lock.
    virtual void getSessions(LockGuard& guard, const DeviceIdentifier& device,
                             std::vector<SessionInfoView>& sessions, qxerr::Status& status) = 0;
    virtual void clearLinkedSession(LockGuard& guard, std::uint32_t sessionHandle, qxerr::Status& status) = 0;
    virtual void removeSession(LockGuard& guard, std::uint32_t sessionHandle, const ProcessInfo& owner,
                               qxerr::Status& status) = 0;
    virtual void removeSessionForCurrentProcess(LockGuard& guard, std::uint32_t sessionHandle,
                                                qxerr::Status& status) = 0;
    // For a session of this process closed without the table, the table's lock refused (the status):
    // its record goes as soon as the table can be had, before any other use of it in this process, and
    // the refusal says so.
    virtual void removeSessionLaterForCurrentProcess(std::uint32_t sessionHandle, qxerr::Status& status) = 0;
    // Writes what the caller changed in the table to its file now: a write that fails is the caller's
    // status (the table is then damaged for everyone), where the guard's unlock could report nothing.
    virtual void writeBack(LockGuard& guard, qxerr::Status& status) = 0;
};

class SessionInformationManager final : public SessionInformationManagerInterface {
public:
    SessionInformationManager(AutoCloseManagerInterface& autoClose, ProcessCheckerInterface& checker,
                              SessionInformationTable& table);

    // A lock had removes first the records of sessions closed without it.
    void lockUntil(LockDeadline deadline, qxerr::Status& status) override;
    void unlock() override { table_.unlock(); }
    bool isLocked() override { return table_.isLocked(); }

    void setCloseFunction(LockGuard& guard, CloseFunction close, qxerr::Status& status) override;
    bool canReserve(LockGuard& guard, const DeviceIdentifier& device, const ProcessInfo& owner,
                    std::int32_t sessionKind, std::uint64_t channels, std::int32_t priority,
                    std::int32_t coexistenceBehavior, qxerr::Status& status) override;
    bool canReserveForCurrentProcess(LockGuard& guard, const DeviceIdentifier& device,
                                     std::int32_t sessionKind, std::uint64_t channels, std::int32_t priority,
                                     qxerr::Status& status) override;
    bool reserveDevice(LockGuard& guard, const DeviceIdentifier& device, std::int32_t errorCode,
                       qxerr::Status& status) override;
    bool reserve(LockGuard& guard, const DeviceIdentifier& device, const ProcessInfo& owner,
                 std::int32_t errorCode, std::int32_t sessionKind, std::uint64_t channels,
                 std::int32_t priority, std::int32_t coexistenceBehavior, qxerr::Status& status) override;
    bool reserveForCurrentProcess(LockGuard& guard, const DeviceIdentifier& device, std::int32_t errorCode,
                                  std::int32_t sessionKind, std::uint64_t channels, std::int32_t priority,
                                  qxerr::Status& status) override;
    bool isDeviceInUse(LockGuard& guard, const DeviceIdentifier& device, qxerr::Status& status) override;
    bool hasMatchingSession(LockGuard& guard, const DeviceIdentifier& device, std::int32_t autoCloseBehavior,
                            std::int32_t sessionKind, std::uint64_t channels, qxerr::Status& status) override;
    void addSession(LockGuard& guard, const SessionDescription& description, const char* resourceName,
                    const char* groupResourceName, qxerr::Status& status) override;
    void addSessionForCurrentProcess(LockGuard& guard, const SessionDescription& description,
                                     const char* resourceName, const char* groupResourceName,
                                     qxerr::Status& status) override;
    void getChannelMasks(LockGuard& guard, const DeviceIdentifier& device, std::vector<std::uint64_t>& masks,
                         qxerr::Status& status) override;
    void getSessions(LockGuard& guard, const DeviceIdentifier& device, std::vector<SessionInfoView>& sessions,
                     qxerr::Status& status) override;
    void clearLinkedSession(LockGuard& guard, std::uint32_t sessionHandle, qxerr::Status& status) override;
    void removeSession(LockGuard& guard, std::uint32_t sessionHandle, const ProcessInfo& owner,
                       qxerr::Status& status) override;
    void removeSessionForCurrentProcess(LockGuard& guard, std::uint32_t sessionHandle,
                                        qxerr::Status& status) override;
    void removeSessionLaterForCurrentProcess(std::uint32_t sessionHandle, qxerr::Status& status) override;
    void writeBack(LockGuard& guard, qxerr::Status& status) override;

    // Erases, under the table lock, the records of dead processes and those this process registered; a
    // lock not had by the deadline erases nothing.
    void removeStaleSessions(qxerr::Status& status, LockDeadline deadline = kNoDeadline);
    // Stops waiting for the table on behalf of records of closed sessions, by the deadline at most.
    void stopDeferredRemovals(LockDeadline deadline) { deferred_.stop(deadline); }

private:
    enum class Visit { next, erase, stop, restart };
    // Whether the guard holds the table; a guard that does not, with a clean status, is a fault.
    static bool holds(const LockGuard& guard, qxerr::Status& status);
    struct ErasedRecord {
        SessionIdentity identity;
        std::uint32_t linkedSession = kNoLinkedSession;
    };
    // Erases the record of the session that this process registered, stopping its watcher.
    ErasedRecord eraseOwnRecord(LockGuard& guard, std::uint32_t sessionHandle, const ProcessInfo& owner,
                                qxerr::Status& status);
    void removeDeferredRecords();
    // Erases the record of a session whose process is gone, with its auto-close objects.
    Visit eraseDeadRecord(const SessionInfoView& record);
    template <typename Visitor>
    void walk(const LockGuard& guard, qxerr::Status& status, Visitor visit);
    // Visits the live records of the device, erasing those of dead processes on the way.
    template <typename Visitor>
    void walkLiveRecordsOf(const LockGuard& guard, const DeviceIdentifier& device, qxerr::Status& status,
                           Visitor visit);
    bool checkCoexistence(LockGuard& guard, const DeviceIdentifier& device, const ProcessInfo& owner,
                          std::int32_t sessionKind, std::uint64_t channels, std::int32_t priority,
                          bool closing, std::int32_t coexistenceBehavior, qxerr::Status& status);
    // Runs a close with the table unlocked, then has the guard lock it again by its deadline; the table
    // may change meanwhile.
    template <typename Close>
    void withTableReleased(LockGuard& guard, qxerr::Status& status, Close close);

    AutoCloseManagerInterface& autoClose_;
    ProcessCheckerInterface& checker_;
    SessionPolicy policy_;
    SessionInformationTable& table_;
    DeferredRecordRemovals deferred_;
};

}  // namespace qxslid
