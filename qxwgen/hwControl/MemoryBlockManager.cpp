#include "qxwgen/hwControl/MemoryBlockManager.h"

#include <iterator>

#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"

namespace qxwgen {

MemoryBlockManager::MemoryBlockManager(std::uint64_t totalSize, std::uint32_t quantum)
    : totalSize_(totalSize), quantum_(quantum) {
    if (quantum == 0) {
        QXERR_THROW(qxwgen_errors::kErrorInternalSWError, "qxwgen_errors::kErrorInternalSWError",
                    [](qxerr::ElaborationBuilder& b) { b.addUsageUInt32("kUsageTypeAlignmentQuantum", 0); });
    }
    reset();
}

MemoryBlockManager::BlockMap::iterator MemoryBlockManager::findBestFit(std::uint64_t size) {
    auto best = freeBlocks_.end();
    for (auto it = freeBlocks_.begin(); it != freeBlocks_.end(); ++it) {
        if (it->second.size >= size && (best == freeBlocks_.end() || it->second.size <= best->second.size))
            best = it;
    }
    return best;
}

void MemoryBlockManager::recomputeLargest() {
    largestFreeAddress_ = 0;
    largestFreeSize_ = 0;
    for (const auto& [address, block] : freeBlocks_)
        trackIfLarger(block);
}

void MemoryBlockManager::trackIfLarger(const Block& block) {
    if (block.size <= largestFreeSize_)
        return;
    largestFreeAddress_ = block.address;
    largestFreeSize_ = block.size;
}

std::uint64_t MemoryBlockManager::allocate(std::uint64_t size) {
    const auto best = size == 0 ? freeBlocks_.end() : findBestFit(size);
    if (best == freeBlocks_.end()) {
        QXERR_THROW(qxwgen_errors::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA,
                    "qxwgen_errors::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA",
                    [&](qxerr::ElaborationBuilder& b) {
                        b.addUsageUInt64("kUsageTypeRequestedValue", size)
                            .addUsageUInt64("kUsageTypeLargestAvailMemoryBlock", largestFreeSize_);
                    });
    }
    const Block chosen = best->second;
    allocatedBlocks_.emplace(chosen.address, Block{chosen.address, size});
    freeBlocks_.erase(best);
    if (size < chosen.size) {
        const std::uint64_t rest = chosen.address + size;
        freeBlocks_.emplace(rest, Block{rest, chosen.size - size});
    }
    if (chosen.address == largestFreeAddress_)
        recomputeLargest();
    return chosen.address;
}

void MemoryBlockManager::free(std::uint64_t address) {
    const auto allocated = allocatedBlocks_.find(address);
    if (allocated == allocatedBlocks_.end()) {
        QXERR_THROW(
            qxwgen_errors::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA,
            "qxwgen_errors::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA",
            [&](qxerr::ElaborationBuilder& b) { b.addUsageUInt64("kUsageTypeInvalidValue", address); });
    }
    const Block freed = allocated->second;
    allocatedBlocks_.erase(allocated);

    auto current = freeBlocks_.emplace(freed.address, freed).first;
    if (freeBlocks_.size() == 1 || freed.address == largestFreeAddress_ || freed.size > largestFreeSize_) {
        largestFreeAddress_ = freed.address;
        largestFreeSize_ = freed.size;
    }
    if (current != freeBlocks_.begin()) {
        const auto lower = std::prev(current);
        if (lower->second.address + lower->second.size == current->second.address) {
            lower->second.size += current->second.size;
            freeBlocks_.erase(current);
            current = lower;
            trackIfLarger(current->second);
        }
    }
    const auto upper = std::next(current);
    if (upper != freeBlocks_.end() &&
        current->second.address + current->second.size == upper->second.address) {
        current->second.size += upper->second.size;
        freeBlocks_.erase(upper);
        trackIfLarger(current->second);
    }
}

void MemoryBlockManager::reset() {
    allocatedBlocks_.clear();
    freeBlocks_.clear();
    largestFreeAddress_ = 0;
    largestFreeSize_ = usableSize();
    // A memory smaller than one quantum has no free block at all.
    if (largestFreeSize_ != 0)
        freeBlocks_.emplace(0, Block{0, largestFreeSize_});
}

}  // namespace qxwgen
