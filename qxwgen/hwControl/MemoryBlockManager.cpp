/*
 * Hands out and takes back address ranges of a memory it knows only as numbers. Free blocks sit in
 * two containers, one keyed by address for merging and one ordered by size for best fit, and both
 * must describe the same blocks after each operation. allocate cuts the low end off the block
 * found and free joins the returned block with adjacent ones, while both keep the tracked largest
 * block current. Steps that may need host memory come before the first change to existing entries.
 */
#include "qxwgen/hwControl/MemoryBlockManager.h"

#include <iterator>
#include <limits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"

namespace qxwgen {

MemoryBlockManager::MemoryBlockManager(std::uint64_t totalSize, std::uint32_t quantum)
    : totalSize_(totalSize), quantum_(quantum) {
    // Must precede reset(), whose usable size is a remainder by quantum.
    if (quantum == 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt32("kUsageTypeAlignmentQuantum", 0);
        });
    }
    reset();
}

// The smallest sufficient size; among blocks of that size, the highest address.
MemoryBlockManager::BlockMap::iterator MemoryBlockManager::findBestFit(std::uint64_t size) {
    const auto fit = freeBySize_.lower_bound({size, 0});
    if (fit == freeBySize_.end())
        return freeBlocks_.end();
    // The step back is valid because fit itself lies before the upper bound. With 64-byte blocks
    // free at 0 and 256, a request for 50 finds size 64 and takes address 256.
    const auto highest =
        std::prev(freeBySize_.upper_bound({fit->first, std::numeric_limits<std::uint64_t>::max()}));
    return freeBlocks_.find(highest->second);
}

// The largest size; among blocks of that size, the lowest address.
void MemoryBlockManager::recomputeLargest() {
    largestFreeAddress_ = 0;
    largestFreeSize_ = 0;
    if (freeBySize_.empty())
        return;
    const auto lowest = freeBySize_.lower_bound({freeBySize_.rbegin()->first, 0});
    largestFreeSize_ = lowest->first;
    largestFreeAddress_ = lowest->second;
}

void MemoryBlockManager::trackIfLarger(const Block& block) {
    // On a tie the block already tracked stays, since only the size matters to callers asking for
    // the largest.
    if (block.size <= largestFreeSize_)
        return;
    largestFreeAddress_ = block.address;
    largestFreeSize_ = block.size;
}

void MemoryBlockManager::eraseFree(BlockMap::iterator block) {
    freeBySize_.erase({block->second.size, block->second.address});
    freeBlocks_.erase(block);
}

// Moves the nodes of both orders instead of making new ones, so that nothing is allocated; an iterator to
// a block whose address stays remains valid.
void MemoryBlockManager::moveFree(BlockMap::iterator block, const Block& to) {
    // The size entry is looked up by the block's old values, so this comes before the block is
    // changed.
    auto bySize = freeBySize_.extract({block->second.size, block->second.address});
    bySize.value() = {to.size, to.address};
    freeBySize_.insert(std::move(bySize));
    if (to.address == block->first) {
        block->second = to;
        return;
    }
    auto byAddress = freeBlocks_.extract(block);
    byAddress.key() = to.address;
    byAddress.mapped() = to;
    freeBlocks_.insert(std::move(byAddress));
}

std::uint64_t MemoryBlockManager::allocate(std::uint64_t size) {
    // Size 0 would otherwise match the smallest free block and record an empty allocation at its
    // address.
    const auto best = size == 0 ? freeBlocks_.end() : findBestFit(size);
    if (best == freeBlocks_.end()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt64("kUsageTypeRequestedValue", size)
                                  .addUsageUInt64("kUsageTypeLargestAvailMemoryBlock", largestFreeSize_);
                          });
    }
    const Block chosen = best->second;
    // The one step here that allocates; if it throws, the free blocks are still untouched.
    allocatedBlocks_.emplace(chosen.address, Block{chosen.address, size});
    if (size < chosen.size)
        moveFree(best, {chosen.address + size, chosen.size - size});
    else
        eraseFree(best);
    // Only cutting the tracked block can lower the maximum. From a single free block of 960 at 0,
    // allocating 128 returns 0 and leaves 832 at 128 as the largest.
    if (chosen.address == largestFreeAddress_)
        recomputeLargest();
    return chosen.address;
}

void MemoryBlockManager::free(std::uint64_t address) {
    const auto allocated = allocatedBlocks_.find(address);
    if (allocated == allocatedBlocks_.end()) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA,
            [&](qxerr::ElaborationBuilder& b) { b.addUsageUInt64("kUsageTypeInvalidValue", address); });
    }
    const Block freed = allocated->second;
    // The only new node; the allocated block's node moves over to the free blocks.
    freeBySize_.insert({freed.size, freed.address});
    // Moving the node allocates nothing, so once the size entry is in, the block cannot be lost
    // between the two maps.
    auto current = freeBlocks_.insert(allocatedBlocks_.extract(allocated)).position;
    if (freeBlocks_.size() == 1 || freed.address == largestFreeAddress_ || freed.size > largestFreeSize_) {
        largestFreeAddress_ = freed.address;
        largestFreeSize_ = freed.size;
    }
    if (current != freeBlocks_.begin()) {
        const auto lower = std::prev(current);
        // The lower neighbour absorbs the freed block and keeps its address, so the iterator
        // survives for the check above it.
        if (lower->second.address + lower->second.size == current->second.address) {
            const std::uint64_t merged = lower->second.size + current->second.size;
            eraseFree(current);
            current = lower;
            moveFree(current, {current->second.address, merged});
            trackIfLarger(current->second);
        }
    }
    // Taken after the lower merge, so a block freed between two free ones joins both: 64 at 128,
    // between 128 at 0 and 64 at 192, gives 192 and then 256 at 0.
    const auto upper = std::next(current);
    if (upper != freeBlocks_.end() &&
        current->second.address + current->second.size == upper->second.address) {
        const std::uint64_t merged = current->second.size + upper->second.size;
        eraseFree(upper);
        moveFree(current, {current->second.address, merged});
        trackIfLarger(current->second);
    }
}

void MemoryBlockManager::reset() {
    allocatedBlocks_.clear();
    freeBlocks_.clear();
    freeBySize_.clear();
    largestFreeAddress_ = 0;
    // A total of 1000 with quantum 64 gives 960 usable bytes; the last 40 stay out of the map.
    largestFreeSize_ = usableSize();
    // A memory smaller than one quantum has no free block at all.
    if (largestFreeSize_ != 0) {
        freeBlocks_.emplace(0, Block{0, largestFreeSize_});
        freeBySize_.insert({largestFreeSize_, 0});
    }
}

}  // namespace qxwgen
