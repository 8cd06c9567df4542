#pragma once

#include <string>

#include "qxslid/sharedMemory/SharedFileRegion.h"

namespace qxslid {

// A region whose contents grow: the size file "<name>GrowableSharedMemorySize" holds one native-order
// uint32, the contents size S (4096 * 2^k, or 0xFFFFFFFF), and the contents live in
// "<name>GrowableSharedMemoryContents<S>". Another process's growth becomes visible at the next lock.
// A size word that is not such a size, or a size file shortened under it, is a damaged region
// (0xBFFA0013 naming the size file), never followed. Threads and the copy under the lock as for
// SharedFileRegion.
class GrowableSharedMemory final : public SharedFileRegion {
public:
    static constexpr std::uint64_t kMinimumSize = 4096;
    static constexpr std::uint64_t kLargestSize = 0xFFFFFFFF;

    GrowableSharedMemory(const char* name, qxerr::Status& status);
    ~GrowableSharedMemory() override;
    GrowableSharedMemory(const GrowableSharedMemory&) = delete;
    GrowableSharedMemory& operator=(const GrowableSharedMemory&) = delete;

    // Grows to the rounded size of n, keeping the contents; more than 0xFFFFFFFF is 0xBFFA0056.
    void ensureSize(std::uint64_t n, qxerr::Status& status) override;
    // Whether this object found no other process using the region and started it empty, dropping what
    // earlier processes left in it.
    bool startedEmpty() const { return startedEmpty_; }

    // 4096 for n up to 4096, else the next power of two, 0xFFFFFFFF in place of 2^32.
    static std::uint64_t roundedSize(std::uint64_t n, qxerr::Status& status);

private:
    // Switches to the contents file that the size word names, when it is not the one open.
    void beforeReading(qxerr::Status& status) override;
    void openContents(std::uint64_t size, SharedFile& file, qxerr::Status& status);
    void writeSizeWord(std::uint64_t size, qxerr::Status& status);

    std::string name_;
    SharedFile size_;
    bool startedEmpty_ = false;
};

}  // namespace qxslid
