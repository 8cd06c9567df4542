#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "qxwgen/hwControl/MemoryBlockManagerInterface.h"

namespace qxwgen {

// Best-fit bookkeeping of onboard waveform memory; it never touches the board. The smallest
// sufficient free block wins (the highest address among equals) and the allocation takes its low end;
// freed blocks merge with free neighbours. The largest free block is tracked so that
// getLargestFreeBlockSize needs no walk. Memory beyond the last whole quantum is never handed out.
//
// The free blocks are kept ordered by address and by size, so that best fit, merging and finding the
// largest block again take logarithmic time however fragmented the memory is.
//
// A refused allocate or free changes nothing, nor does one that fails for want of host memory. Used only by
// its controller, in the caller's thread under the driver's session lock.
class MemoryBlockManager : public MemoryBlockManagerInterface {
public:
    struct Block {
        std::uint64_t address = 0;
        std::uint64_t size = 0;

        friend bool operator==(const Block&, const Block&) = default;
    };
    using BlockMap = std::map<std::uint64_t, Block>;

    // quantum 0 is refused (0xBFFA82A8).
    MemoryBlockManager(std::uint64_t totalSize, std::uint32_t quantum);

    std::uint64_t getLargestFreeBlockSize() override { return largestFreeSize_; }
    std::uint32_t getQuantum() override { return quantum_; }
    std::uint64_t allocate(std::uint64_t size) override;
    void free(std::uint64_t address) override;
    void reset() override;

    const BlockMap& freeBlocks() const { return freeBlocks_; }
    const BlockMap& allocatedBlocks() const { return allocatedBlocks_; }
    std::uint64_t largestFreeAddress() const { return largestFreeAddress_; }

private:
    // Free blocks by size, then address.
    using SizeIndex = std::set<std::pair<std::uint64_t, std::uint64_t>>;

    std::uint64_t usableSize() const { return totalSize_ - totalSize_ % quantum_; }
    BlockMap::iterator findBestFit(std::uint64_t size);
    void recomputeLargest();
    void trackIfLarger(const Block& block);
    void eraseFree(BlockMap::iterator block);
    void moveFree(BlockMap::iterator block, const Block& to);

    std::uint64_t totalSize_;
    std::uint32_t quantum_;
    std::uint64_t largestFreeAddress_ = 0;
    std::uint64_t largestFreeSize_ = 0;
    BlockMap freeBlocks_;
    BlockMap allocatedBlocks_;
    SizeIndex freeBySize_;
};

}  // namespace qxwgen
