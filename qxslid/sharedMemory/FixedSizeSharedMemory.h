#pragma once

#include <memory>

#include "qxslid/sharedMemory/SharedFileMapping.h"
#include "qxslid/sharedMemory/SharedMemoryInterface.h"
#include "qxslid/utilities/MutexCrossProcess.h"

namespace qxslid {

// A region of a size fixed at construction: the file "<name>SharedMemory" under the mutex
// "<name>Mutex". The first process to map it while nobody else does starts it from zeros. Threads as
// for MutexCrossProcess: data is touched only under the lock.
class FixedSizeSharedMemory final : public SharedMemoryInterface {
public:
    // A region opened as existing whose files are missing is -52006; one to be made anew whose files
    // are there already is -52013.
    FixedSizeSharedMemory(const char* name, std::uint64_t size, qxerr::Status& status,
                          ObjectCreation creation = ObjectCreation::openOrCreate);
    // Removes the names of the region's files; processes that map it keep it until they unmap.
    static void remove(const char* name);
    ~FixedSizeSharedMemory() override;
    FixedSizeSharedMemory(const FixedSizeSharedMemory&) = delete;
    FixedSizeSharedMemory& operator=(const FixedSizeSharedMemory&) = delete;

    void lock(qxerr::Status& status) override;
    void unlock() override;
    bool isLocked() override;
    void* data() override { return mapping_ ? mapping_->address : nullptr; }
    std::uint64_t size() override { return mapping_ ? backedLength(*mapping_) : 0; }
    // Refuses more than the fixed size with -52002.
    void ensureSize(std::uint64_t n, qxerr::Status& status) override;
    std::string location() override { return mapping_ ? mapping_->path : std::string(); }

private:
    std::unique_ptr<MutexCrossProcess> mutex_;
    std::unique_ptr<SharedFileMapping> mapping_;
};

}  // namespace qxslid
