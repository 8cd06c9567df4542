#pragma once

#include <string>

#include "qxslid/sharedMemory/SharedFileRegion.h"

namespace qxslid {

// What the user of a growable region tells it of the contents: the largest size they may need (a power
// of two, at least 4096), and how many of their leading bytes are in use, given their first uint32
// (null: all of them).
struct GrowableContents {
    std::uint64_t largestSize;
    std::uint64_t (*bytesInUse)(std::uint32_t firstWord);
};

// A region whose contents grow: the size file "<name>GrowableSharedMemorySize" holds one native-order
// uint32, the contents size S (4096 * 2^k, up to the largest size), and the contents live in
// "<name>GrowableSharedMemoryContents<S>". Another process's growth becomes visible at the next lock.
// A size word that is not such a size, or a size file shortened under it, is a damaged region
// (0xBFFA0013 naming the size file), never followed: no file is made from it. A lock reads only the
// bytes in use (their first word when that says more than the file holds). Threads and the copy under
// the lock as for SharedFileRegion.
class GrowableSharedMemory final : public SharedFileRegion {
public:
    static constexpr std::uint64_t kMinimumSize = 4096;

    // The region's lock, which opening it takes, is waited for until openBy at most.
    GrowableSharedMemory(const char* name, const GrowableContents& contents, qxerr::Status& status,
                         LockDeadline openBy = kNoDeadline);
    ~GrowableSharedMemory() override;
    GrowableSharedMemory(const GrowableSharedMemory&) = delete;
    GrowableSharedMemory& operator=(const GrowableSharedMemory&) = delete;

    // Makes the copy n bytes long, growing the file to the rounded size of n when it holds fewer, keeping
    // the bytes in use; more than the largest size is 0xBFFA0056.
    void ensureSize(std::uint64_t n, qxerr::Status& status) override;
    // Whether this object found no other process using the region and started it empty, dropping what
    // earlier processes left in it.
    bool startedEmpty() const { return startedEmpty_; }

    // 4096 for n up to 4096, else the next power of two; more than `largest` is 0xBFFA0056.
    static std::uint64_t roundedSize(std::uint64_t n, std::uint64_t largest, qxerr::Status& status);

private:
    // Switches to the contents file that the size word names, when it is not the one open.
    void beforeReading(qxerr::Status& status) override;
    std::uint64_t bytesInUse(qxerr::Status& status) override;
    // A size word of 0, which names no contents file.
    void markDamaged() override;
    bool isContentsSize(std::uint64_t size) const;
    void openContents(std::uint64_t size, SharedFile& file, qxerr::Status& status);
    void writeSizeWord(std::uint64_t size, qxerr::Status& status);

    std::string name_;
    GrowableContents shape_;
    SharedFile size_;
    bool startedEmpty_ = false;
};

}  // namespace qxslid
