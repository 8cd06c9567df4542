#pragma once

#include <cstdint>
#include <map>

#include "qxwgen/hwControl/MemoryBlockManagerInterface.h"

namespace qxwgen {

// Best-fit bookkeeping of onboard waveform memory; it never touches the board. The smallest
// sufficient free block wins (the highest address among equals) and the allocation takes its low end;
// freed blocks merge with free neighbours. The largest free block is tracked so that
// getLargestFreeBlockSize needs no walk. Memory beyond the last whole quantum is never handed out.
//
// A refused allocate or free changes nothing. Used only by its controller, in the caller's thread under
// the driver's session lock.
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
    std::uint64_t usableSize() const { return totalSize_ - totalSize_ % quantum_; }
    BlockMap::iterator findBestFit(std::uint64_t size);
    void recomputeLargest();
    void trackIfLarger(const Block& block);

    std::uint64_t totalSize_;
    std::uint32_t quantum_;
    std::uint64_t largestFreeAddress_ = 0;
    std::uint64_t largestFreeSize_ = 0;
    BlockMap freeBlocks_;
    BlockMap allocatedBlocks_;
};

}  // namespace qxwgen
