/*
 * Builds, names and clears away the shared memory region and the two semaphores through which
 * processes ask a session's watcher to close or stop. Each object name joins a base name, an
 * object name and the session's identity, so processes that know the identity arrive at the same
 * objects with nothing else exchanged. The owner creates the set anew and others open the existing
 * one, in both cases region first and then the semaphores. A sweep runs the naming backwards: it
 * reads identities out of file names and removes the objects of processes that are gone.
 */
#include "qxslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "qxslid/SetupErrors.h"
#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {
namespace {

constexpr char kRegionObject[] = "CrossProcessAutoCloseThreadSharedMemory";
constexpr char kRequestObject[] = "CrossProcessAutoCloseThreadSemaphore";
constexpr char kAcknowledgeObject[] = "CrossProcessAutoCloseThreadReciprocalSemaphore";

// A semaphore whose constructor reported an error is still returned, so callers must look at the
// status and not only at the pointer. With an error already in the status nothing is opened and
// the result is null.
std::unique_ptr<SemaphoreInterface> openSemaphore(const char* baseName, const SessionIdentity& identity,
                                                  const char* objectName, ObjectCreation creation,
                                                  qxerr::Status& status) {
    std::string name;
    makeCrossProcessObjectName(baseName, identity, objectName, name, status);
    std::unique_ptr<SemaphoreInterface> semaphore;
    if (!status.isError())
        reportingMemoryFull(status, [&] {
            semaphore = std::make_unique<CrossProcessSemaphore>(name.c_str(), creation, status);
        });
    return semaphore;
}

// Where the objects of a session lie: a subfolder of the shared state, and what follows the object name
// in the file's name.
struct ObjectPlace {
    const char* sharedStateSubdirectory;
    const char* objectName;
    const char* fileSuffix;
};

// The region is listed twice because its data and its mutex are separate files in separate
// folders; a session of which just one file is left is still found.
constexpr ObjectPlace kObjectPlaces[] = {
    {"shm", kRegionObject, "SharedMemory"},
    {"lock", kRegionObject, "Mutex"},
    {kSemaphoreFolder, kRequestObject, ""},
    {kSemaphoreFolder, kAcknowledgeObject, ""},
};

// The session that a file name of the place names; none for any other file.
std::optional<SessionIdentity> identityInFileName(const std::string& fileName, const std::string& prefix,
                                                  const char* suffix) {
    if (fileName.rfind(prefix, 0) != 0)
        return std::nullopt;
    std::int32_t handle = 0;
    std::int32_t processID = 0;
    std::int32_t startTime = 0;
    int parsed = 0;
    const char* numbers = fileName.c_str() + prefix.size();
    // The %n is not counted in sscanf's result, hence 3, and it tells where the suffix must begin.
    // For "_7_1234_99Mutex" parsed becomes 10 and the rest, "Mutex", must equal the suffix
    // exactly; an empty suffix demands that the name end after the third number.
    if (std::sscanf(numbers, "_%d_%d_%d%n", &handle, &processID, &startTime, &parsed) != 3 ||
        std::strcmp(numbers + parsed, suffix) != 0)
        return std::nullopt;
    SessionIdentity identity;
    // Names carry the handle as a signed number, so 0x80000001 is written as -2147483647 and this
    // cast restores it.
    identity.sessionHandle = static_cast<std::uint32_t>(handle);
    identity.registeringProcess = {processID, static_cast<std::uint32_t>(startTime)};
    return identity;
}

// Only the low 32 bits of the start time are in a name, as in the name of the process's lock file.
bool isGone(const ProcessInfo& process) {
    return !processMayRun(process.processID, process.startTime);
}

// Identities are gathered first and removed after the listing, so no file is deleted while the
// folder is being read. Errors stay in the local status, and sessions gathered before a failure
// are still removed.
void removeObjectsOfGoneProcessesIn(const char* baseName, const ObjectPlace& place) {
    qxerr::Status status;
    std::vector<SessionIdentity> gone;
    reportingMemoryFull(status, [&] {
        const std::string prefix = std::string(baseName) + place.objectName;
        for (const std::string& name : sharedStateFilesNamed(place.sharedStateSubdirectory, prefix, status)) {
            const auto identity = identityInFileName(name, prefix, place.fileSuffix);
            if (identity && isGone(identity->registeringProcess))
                gone.push_back(*identity);
        }
    });
    for (const SessionIdentity& identity : gone)
        removeCrossProcessAutoCloseObjects(baseName, identity);
}

}  // namespace

void makeCrossProcessObjectName(const char* baseName, const SessionIdentity& identity, const char* objectName,
                                std::string& name, qxerr::Status& status) {
    if (status.isError())
        return;
    // Each number takes an underscore and at most 11 characters, as in "-2147483648", so three
    // take 36 and the terminator makes 37.
    char numbers[3 * 12 + 1];
    std::snprintf(
        numbers, sizeof numbers, "_%d_%d_%d", static_cast<std::int32_t>(identity.sessionHandle),
        static_cast<std::int32_t>(identity.registeringProcess.processID),
        static_cast<std::int32_t>(static_cast<std::uint32_t>(identity.registeringProcess.startTime)));
    reportingMemoryFull(status, [&] {
        name = baseName;
        name += objectName;
        name += numbers;
    });
}

// A region that cannot be read counts as kStopped, so a caller needs no separate case for it.
std::uint32_t readSharedWord(SharedMemoryInterface& region, qxerr::Status& status) {
    if (status.isError() || !region.data() || region.size() < sizeof(std::uint32_t))
        return kStopped;
    std::uint32_t word;
    std::memcpy(&word, region.data(), sizeof word);
    return word;
}

void writeSharedWord(SharedMemoryInterface& region, std::uint32_t value, qxerr::Status& status) {
    if (status.isError() || !region.data() || region.size() < sizeof value)
        return;
    std::memcpy(region.data(), &value, sizeof value);
    region.writeBack(status);
}

// Failures are not reported to the caller. One status serves all three names, so once a name
// cannot be built the remaining objects are skipped.
void removeCrossProcessAutoCloseObjects(const char* baseName, const SessionIdentity& identity) {
    qxerr::Status status;
    std::string name;
    makeCrossProcessObjectName(baseName, identity, kRegionObject, name, status);
    if (!status.isError())
        FixedSizeSharedMemory::remove(name.c_str());
    for (const char* semaphore : {kRequestObject, kAcknowledgeObject}) {
        makeCrossProcessObjectName(baseName, identity, semaphore, name, status);
        if (!status.isError())
            CrossProcessSemaphore::remove(name.c_str());
    }
}

void removeCrossProcessAutoCloseObjectsOfGoneProcesses(const char* baseName) {
    for (const ObjectPlace& place : kObjectPlaces)
        removeObjectsOfGoneProcessesIn(baseName, place);
}

CrossProcessAutoCloseSharedObjects::CrossProcessAutoCloseSharedObjects(
    const char* baseName, std::uint64_t regionSize, const SessionIdentity& identity,
    SharedObjectsAccess access, qxerr::Status& status, LockDeadline openBy) {
    if (status.isError())
        return;
    std::string regionName;
    makeCrossProcessObjectName(baseName, identity, kRegionObject, regionName, status);
    if (status.isError())
        return;
    const bool owner = access == SharedObjectsAccess::createAnew;
    // Leftovers under the same names go before the new objects are made. An opener must not do
    // this, as it would take away the objects the owner is using.
    if (owner)
        removeCrossProcessAutoCloseObjects(baseName, identity);
    const ObjectCreation creation = owner ? ObjectCreation::createAnew : ObjectCreation::openExisting;
    reportingMemoryFull(status, [&] {
        region_ =
            std::make_unique<FixedSizeSharedMemory>(regionName.c_str(), regionSize, status, creation, openBy);
    });
    if (status.isError())
        return;
    // The deadline covers the region alone and is not passed to the semaphores. If the first
    // semaphore fails, the second is not tried and stays null.
    request_ = openSemaphore(baseName, identity, kRequestObject, creation, status);
    reciprocal_ = openSemaphore(baseName, identity, kAcknowledgeObject, creation, status);
}

CrossProcessAutoCloseSharedObjects::~CrossProcessAutoCloseSharedObjects() {
    reciprocal_.reset();
    request_.reset();
    region_.reset();
}

// An object is returned even when its constructor failed part way, with the error in the status,
// so a non-null result does not mean that the whole set is usable.
std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface>
CrossProcessAutoCloseSharedObjectsFactory::create(const SessionIdentity& identity, SharedObjectsAccess access,
                                                  qxerr::Status& status, LockDeadline openBy) {
    std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> objects;
    if (!status.isError())
        reportingMemoryFull(status, [&] {
            objects = std::make_unique<CrossProcessAutoCloseSharedObjects>(baseName_.c_str(), regionSize_,
                                                                           identity, access, status, openBy);
        });
    return objects;
}

}  // namespace qxslid
