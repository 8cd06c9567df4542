/*
 * Opens a shared region whose size never changes: the named mutex is made first, and under it the
 * file is opened and, for a sole user, zeroed. Locking comes from SharedFileRegion, and ensureSize
 * only compares sizes.
 */
#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"

#include <new>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

namespace {

std::string regionFileName(const char* name) {
    return std::string(name) + "SharedMemory";
}

std::string regionMutexName(const char* name) {
    return std::string(name) + "Mutex";
}

}  // namespace

FixedSizeSharedMemory::FixedSizeSharedMemory(const char* name, std::uint64_t size, qxerr::Status& status,
                                             ObjectCreation creation, LockDeadline openBy) {
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        mutex_ = std::make_unique<MutexCrossProcess>(regionMutexName(name).c_str(), status, creation);
    });
    if (status.isError())
        return;
    LockGuard guard(*mutex_, status, openBy);
    std::string fileName;
    reportingMemoryFull(status, [&] { fileName = regionFileName(name); });
    // openSharedFile tests for other users before it takes its shared flock, so the mutex must
    // cover both steps and the zeroing too; otherwise a second opener could use bytes about to be
    // wiped. If the lock was not obtained, the status holds an error, openSharedFile answers false
    // and nothing is zeroed.
    if (openSharedFile(size, fileName.c_str(), contents_, status, creation))
        zeroSharedFile(contents_, 0, status);
}

void FixedSizeSharedMemory::remove(const char* name) {
    try {
        removeSharedStateFile("shm", regionFileName(name).c_str());
        MutexCrossProcess::remove(regionMutexName(name).c_str());
    } catch (const std::bad_alloc&) {
        // What cannot be removed now goes with the next process found dead.
    }
}

void FixedSizeSharedMemory::ensureSize(std::uint64_t n, qxerr::Status& status) {
    if (status.isError() || size() >= n)
        return;
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_notSupported);
}

}  // namespace qxslid
