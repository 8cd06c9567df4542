#pragma once

#include <memory>
#include <string>

#include "qxslid/sharedMemory/SharedFileMapping.h"
#include "qxslid/sharedMemory/SharedMemoryInterface.h"
#include "qxslid/utilities/MutexCrossProcess.h"

namespace qxslid {

// A region whose contents grow: the size file "<name>GrowableSharedMemorySize" holds one native-order
// uint32, the contents size S (4096 * 2^k, or 0xFFFFFFFF), and the contents live in
// "<name>GrowableSharedMemoryContents<S>". Another process's growth becomes visible at the next lock.
// A size word written by other software that is not such a size is refused (-52008), never mapped.
// Threads as for MutexCrossProcess: data is touched only under the lock.
class GrowableSharedMemory final : public SharedMemoryInterface {
public:
    static constexpr std::uint64_t kMinimumSize = 4096;
    static constexpr std::uint64_t kLargestSize = 0xFFFFFFFF;

    GrowableSharedMemory(const char* name, qxerr::Status& status);
    ~GrowableSharedMemory() override;
    GrowableSharedMemory(const GrowableSharedMemory&) = delete;
    GrowableSharedMemory& operator=(const GrowableSharedMemory&) = delete;

    // Also switches to the contents file that the size word names.
    void lock(qxerr::Status& status) override;
    void unlock() override;
    bool isLocked() override;
    void* data() override { return contents_.address; }
    std::uint64_t size() override { return backedLength(contents_); }
    // Grows to the rounded size of n, keeping the contents; more than 0xFFFFFFFF is 0xBFFA0056.
    void ensureSize(std::uint64_t n, qxerr::Status& status) override;
    std::string location() override { return contents_.path; }
    // Whether this object found no other process using the region and started it empty, dropping what
    // earlier processes left in it.
    bool startedEmpty() const { return startedEmpty_; }

    // 4096 for n up to 4096, else the next power of two, 0xFFFFFFFF in place of 2^32.
    static std::uint64_t roundedSize(std::uint64_t n, qxerr::Status& status);

private:
    std::uint32_t sizeWord() const;
    void mapContents(std::uint64_t size, SharedFileMapping& mapping, qxerr::Status& status);
    void followSizeWord(qxerr::Status& status);

    std::string name_;
    std::unique_ptr<MutexCrossProcess> mutex_;
    SharedFileMapping size_;
    SharedFileMapping contents_;
    bool startedEmpty_ = false;
};

}  // namespace qxslid
