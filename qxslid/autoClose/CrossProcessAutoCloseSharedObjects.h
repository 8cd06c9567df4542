#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qxslid/processChecker/CrossProcessSemaphore.h"
#include "qxslid/processChecker/SessionIdentity.h"
#include "qxslid/sharedMemory/SharedMemoryInterface.h"

namespace qxslid {

inline constexpr char kSessionInformationBaseName[] = "qxVelmarQXFgenPluginSessionInformation";

// The word at the start of a watched session's 4-byte region, accessed under the region's lock. A request
// (kCloseRequested) goes back to kWatching when its requester withdraws it or the watcher cannot have the
// session in time, and to kClosing once the watcher, with the session in hand, claimed it.
enum SharedWord : std::uint32_t {
    kNoWatcher = 0,
    kCloseRequested = 1,
    kWatching = 2,
    kStopped = 3,
    kClosing = 4
};

// base + object + "_<handle>_<registering pid>_<low 32 bits of its start time>", each as signed 32-bit.
void makeCrossProcessObjectName(const char* baseName, const SessionIdentity& identity, const char* objectName,
                                std::string& name, qxerr::Status& status);
// kStopped when the status already holds an error or the region's file no longer holds the word.
std::uint32_t readSharedWord(SharedMemoryInterface& region, qxerr::Status& status);
// Written to the region's file at once: a write that fails is the status.
void writeSharedWord(SharedMemoryInterface& region, std::uint32_t value, qxerr::Status& status);

// Whether a party makes the objects of a session (its owner, when it starts watching) or only opens
// them (a requester: a session without them is not watched, or no longer). All of them lie below the
// shared-state folder (region in shm/, its lock in lock/, semaphores in sem/) and take its group and
// mode, so whoever may use the session table may use them, and nobody else can take or reach their
// names. The owner makes them anew: what is found under their names is removed first where this process
// may, and refused (-52013, naming it) where it may not. The names hold the owner's process id and start
// time, so nothing found under them is another session's.
enum class SharedObjectsAccess { createAnew, openExisting };

// Removes the names of a session's objects (region file, its lock file, both semaphores), once the
// session is closed or its process found dead; parties that have them open keep them until they close.
void removeCrossProcessAutoCloseObjects(const char* baseName, const SessionIdentity& identity);
// Removes the objects that sessions of processes now gone left, found by their names: those of a
// process killed before it could remove them, once no record names them any longer.
void removeCrossProcessAutoCloseObjectsOfGoneProcesses(const char* baseName);

// The objects through which the owner of a watched session and its requesters meet: the region, the
// request semaphore and the acknowledge semaphore. Each party opens its own.
class CrossProcessAutoCloseSharedObjectsInterface {
public:
    virtual ~CrossProcessAutoCloseSharedObjectsInterface() = default;
    virtual SharedMemoryInterface* sharedMemory() = 0;
    virtual SemaphoreInterface* semaphore() = 0;
    virtual SemaphoreInterface* reciprocalSemaphore() = 0;
};

class CrossProcessAutoCloseSharedObjects final : public CrossProcessAutoCloseSharedObjectsInterface {
public:
    CrossProcessAutoCloseSharedObjects(const char* baseName, std::uint64_t regionSize,
                                       const SessionIdentity& identity, SharedObjectsAccess access,
                                       qxerr::Status& status, LockDeadline openBy);
    ~CrossProcessAutoCloseSharedObjects() override;

    SharedMemoryInterface* sharedMemory() override { return region_.get(); }
    SemaphoreInterface* semaphore() override { return request_.get(); }
    SemaphoreInterface* reciprocalSemaphore() override { return reciprocal_.get(); }

private:
    std::unique_ptr<SharedMemoryInterface> region_;
    std::unique_ptr<SemaphoreInterface> request_;
    std::unique_ptr<SemaphoreInterface> reciprocal_;
};

class CrossProcessAutoCloseSharedObjectsFactoryInterface {
public:
    virtual ~CrossProcessAutoCloseSharedObjectsFactoryInterface() = default;
    // The objects even when the status now holds an error (callers check it); none when it held one.
    // Objects missing with openExisting are -52006. The region's lock, which opening it takes, is waited
    // for until openBy at most.
    virtual std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> create(
        const SessionIdentity& identity, SharedObjectsAccess access, qxerr::Status& status,
        LockDeadline openBy = kNoDeadline) = 0;
};

class CrossProcessAutoCloseSharedObjectsFactory final
    : public CrossProcessAutoCloseSharedObjectsFactoryInterface {
public:
    CrossProcessAutoCloseSharedObjectsFactory(const char* baseName, std::uint64_t regionSize)
        : baseName_(baseName), regionSize_(regionSize) {}
    std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> create(
        const SessionIdentity& identity, SharedObjectsAccess access, qxerr::Status& status,
        LockDeadline openBy = kNoDeadline) override;

private:
    std::string baseName_;
    std::uint64_t regionSize_;
};

}  // namespace qxslid
