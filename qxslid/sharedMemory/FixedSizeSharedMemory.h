#pragma once

#include "qxslid/sharedMemory/SharedFileRegion.h"

namespace qxslid {

// A region of a size fixed at construction: the file "<name>SharedMemory" under the mutex
// "<name>Mutex". The first process to open it while nobody else does starts it from zeros. Threads and
// the copy under the lock as for SharedFileRegion.
class FixedSizeSharedMemory final : public SharedFileRegion {
public:
    // A region opened as existing whose files are missing is -52006; one to be made anew whose files
    // are there already is -52013; one whose file is shorter than the size is 0xBFFA0013. The region's
    // lock, which opening it takes, is waited for until openBy at most.
    FixedSizeSharedMemory(const char* name, std::uint64_t size, qxerr::Status& status,
                          ObjectCreation creation = ObjectCreation::openOrCreate,
                          LockDeadline openBy = kNoDeadline);
    // Removes the names of the region's files; processes that have it open keep it until they close.
    static void remove(const char* name);
    FixedSizeSharedMemory(const FixedSizeSharedMemory&) = delete;
    FixedSizeSharedMemory& operator=(const FixedSizeSharedMemory&) = delete;

    // Refuses more than the fixed size with -52002.
    void ensureSize(std::uint64_t n, qxerr::Status& status) override;
};

}  // namespace qxslid
