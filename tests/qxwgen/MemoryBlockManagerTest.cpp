/*
 * Checks an allocator that hands out addresses from a fixed memory in whole quanta and merges
 * neighbouring blocks when they are freed. Small hand-computed layouts pin down best fit, ties,
 * merging, the tracked largest free block and refusals. A random run then applies the same
 * operations to the manager and to a plain model that walks its whole free list, and compares
 * their states after each step.
 */
#include "qxwgen/hwControl/MemoryBlockManager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "tests/frameworks/support/ErrorDetail.h"

namespace qxwgen {
namespace {

using Block = MemoryBlockManager::Block;

// Flattens the free map into a list, so that a test can compare the whole layout, order included,
// with a literal.
std::vector<Block> freeList(const MemoryBlockManager& manager) {
    std::vector<Block> blocks;
    for (const auto& [address, block] : manager.freeBlocks())
        blocks.push_back(block);
    return blocks;
}

// The largest block is tracked by address and size; both are 0 when nothing is free.
void expectLargest(MemoryBlockManager& manager, std::uint64_t address, std::uint64_t size) {
    EXPECT_EQ(manager.largestFreeAddress(), address);
    EXPECT_EQ(manager.getLargestFreeBlockSize(), size);
}

TEST(MemoryBlockManagerTest, WalkThroughAllocateFreeAndMerge) {
    MemoryBlockManager manager(1000, 32);
    EXPECT_EQ(manager.getQuantum(), 32u);
    // 1000 holds 31 whole quanta of 32, which makes 992 usable bytes.
    expectLargest(manager, 0, 992);

    EXPECT_EQ(manager.allocate(320), 0u);
    expectLargest(manager, 320, 672);
    EXPECT_EQ(manager.allocate(64), 320u);
    expectLargest(manager, 384, 608);
    EXPECT_EQ(manager.allocate(96), 384u);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{480, 512}}));
    expectLargest(manager, 480, 512);

    // The block at 384 is still allocated, so the freed 64 bytes at 320 touch no free neighbour
    // and stay a block of their own.
    manager.free(320);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{320, 64}, {480, 512}}));
    expectLargest(manager, 480, 512);

    // This block ends at 480 and starts where {320, 64} ends, so all three become one: 64 + 96 +
    // 512 = 672.
    manager.free(384);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{320, 672}}));
    expectLargest(manager, 320, 672);

    EXPECT_EQ(manager.allocate(64), 320u);
    expectLargest(manager, 384, 608);
}

TEST(MemoryBlockManagerTest, RemainderBeyondTheLastQuantumIsNeverHandedOut) {
    MemoryBlockManager manager(100, 32);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 96}}));

    // Less than one quantum leaves no block at all, rather than one of size zero.
    MemoryBlockManager tiny(31, 32);
    EXPECT_TRUE(freeList(tiny).empty());
    EXPECT_EQ(tiny.getLargestFreeBlockSize(), 0u);
}

TEST(MemoryBlockManagerTest, EqualSizeTieTakesTheHigherAddress) {
    MemoryBlockManager manager(320, 32);
    // Sizes 64, 32, 64, 32 and 32 fill the memory up to 224; the allocated blocks at 96 and 192
    // keep the two freed below apart from other free space.
    for (std::uint64_t address : {0u, 64u, 96u, 160u, 192u})
        EXPECT_EQ(manager.allocate(address == 0 || address == 96 ? 64 : 32), address);
    // Free blocks {64, 32} and {160, 32}, plus {224, 96}.
    manager.free(64);
    manager.free(160);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{64, 32}, {160, 32}, {224, 96}}));
    // Both 32-byte blocks fit exactly and better than the 96-byte one; between equals the higher
    // address is taken.
    EXPECT_EQ(manager.allocate(32), 160u);
}

TEST(MemoryBlockManagerTest, ExactFitOfTheLargestFindsTheNextLargestLowestFirst) {
    MemoryBlockManager manager(512, 32);
    manager.allocate(64);  // 0
    manager.allocate(32);  // 64
    manager.allocate(64);  // 96
    manager.allocate(32);  // 160
    manager.free(0);
    manager.free(96);
    // Free: {0, 64}, {96, 64}, {192, 320}.
    expectLargest(manager, 192, 320);
    // Using up the largest block forces a new search. Among equals that search keeps the lowest
    // address, the opposite of the tie rule for choosing a block to allocate.
    EXPECT_EQ(manager.allocate(320), 192u);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 64}, {96, 64}}));
    expectLargest(manager, 0, 64);
}

TEST(MemoryBlockManagerTest, FreeingTheOnlyBlockOfAFullMemoryRestoresIt) {
    MemoryBlockManager manager(256, 32);
    EXPECT_EQ(manager.allocate(256), 0u);
    EXPECT_TRUE(freeList(manager).empty());
    expectLargest(manager, 0, 0);
    manager.free(0);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 256}}));
    expectLargest(manager, 0, 256);
}

TEST(MemoryBlockManagerTest, FreeingBetweenTwoFreeBlocksLeavesOneSpanningAllThree) {
    MemoryBlockManager manager(256, 32);
    manager.allocate(64);  // 0
    manager.allocate(64);  // 64
    manager.allocate(64);  // 128
    manager.free(0);
    manager.free(128);
    // The middle block goes last, so this single call has to merge with the neighbour below and
    // the one above.
    manager.free(64);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 256}}));
    EXPECT_TRUE(manager.allocatedBlocks().empty());
    expectLargest(manager, 0, 256);
}

TEST(MemoryBlockManagerTest, ResetGivesTheStateOfANewAllocator) {
    MemoryBlockManager manager(1000, 32);
    manager.allocate(320);
    manager.allocate(64);
    // Leaves a hole and a live allocation, so the reset has to clear both maps and the tracked
    // largest block.
    manager.free(0);
    manager.reset();
    const MemoryBlockManager fresh(1000, 32);
    EXPECT_EQ(freeList(manager), freeList(fresh));
    EXPECT_TRUE(manager.allocatedBlocks().empty());
    expectLargest(manager, 0, 992);
}

TEST(MemoryBlockManagerTest, RefusedRequestsLeaveTheMapsUntouched) {
    MemoryBlockManager manager(1000, 32);
    manager.allocate(320);
    const auto freeBefore = manager.freeBlocks();
    const auto allocatedBefore = manager.allocatedBlocks();

    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type. The requests are more than the whole memory, more than the largest free block (672),
    // zero bytes, an address inside an allocated block, and the start of a free one.
    for (auto request :
         {+[](MemoryBlockManager& m) { m.allocate(1024); }, +[](MemoryBlockManager& m) { m.allocate(704); },
          +[](MemoryBlockManager& m) { m.allocate(0); }, +[](MemoryBlockManager& m) { m.free(32); },
          +[](MemoryBlockManager& m) { m.free(320); }}) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { request(manager); }, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A4));
        EXPECT_EQ(qxtest::errorConstantOf(caught),
                  "qxwgen_errors::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA");
    }
    EXPECT_EQ(manager.freeBlocks(), freeBefore);
    EXPECT_EQ(manager.allocatedBlocks(), allocatedBefore);
    expectLargest(manager, 320, 672);

    manager.free(0);
    qxerr::Status caught;
    qxtest::expectThrows([&] { manager.free(0); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A4));
    // The second free of the same address is refused and leaves the merged block as it was.
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 992}}));
}

// The allocator's rules as written, walking every free block: best fit and the largest block's
// recomputation in address order, the tracked largest updated on free and merge.
class WalkingAllocator {
public:
    // Takes a size already rounded to whole quanta; the model does no rounding itself.
    explicit WalkingAllocator(std::uint64_t usable) {
        free_[0] = usable;
        largestSize = usable;
    }

    // The size must not exceed the largest free block, since the search result is dereferenced
    // without a check.
    std::uint64_t allocate(std::uint64_t size) {
        auto best = free_.end();
        for (auto it = free_.begin(); it != free_.end(); ++it) {
            // The comparison accepts equal sizes, so the last of several equal blocks, the one at
            // the highest address, wins.
            if (it->second >= size && (best == free_.end() || it->second <= best->second))
                best = it;
        }
        // Copies the pair, because the erase below invalidates the iterator.
        const auto [address, blockSize] = *best;
        allocated[address] = size;
        free_.erase(best);
        if (size < blockSize)
            free_[address + size] = blockSize - size;
        // Taking space from any other block cannot change which one is largest, so the walk is
        // needed only in this case.
        if (address == largestAddress) {
            largestAddress = largestSize = 0;
            for (const auto& [at, length] : free_)
                track(at, length);
        }
        return address;
    }

    void free(std::uint64_t address) {
        // at() throws if the address is not the start of an allocated block.
        const std::uint64_t size = allocated.at(address);
        allocated.erase(address);
        auto current = free_.emplace(address, size).first;
        if (free_.size() == 1 || address == largestAddress || size > largestSize) {
            largestAddress = address;
            largestSize = size;
        }
        if (current != free_.begin() && std::prev(current)->first + std::prev(current)->second == address) {
            // Moves to the lower block before the upper entry is erased, so the iterator stays
            // valid for the next merge.
            current = std::prev(current);
            current->second += size;
            free_.erase(address);
            track(current->first, current->second);
        }
        // Looks upward from the block that may already have grown: with {0, 64} and {128, 128}
        // free, freeing 64 bytes at 64 gives {0, 128} and then {0, 256}.
        const auto upper = std::next(current);
        if (upper != free_.end() && current->first + current->second == upper->first) {
            current->second += upper->second;
            free_.erase(upper);
            track(current->first, current->second);
        }
    }

    std::vector<Block> freeList() const {
        std::vector<Block> blocks;
        for (const auto& [address, size] : free_)
            blocks.push_back({address, size});
        return blocks;
    }

    std::map<std::uint64_t, std::uint64_t> allocated;
    std::uint64_t largestAddress = 0;
    std::uint64_t largestSize = 0;

private:
    void track(std::uint64_t address, std::uint64_t size) {
        // The strict comparison keeps the first of equal blocks, which is the lowest address when
        // the map is walked in order.
        if (size > largestSize) {
            largestAddress = address;
            largestSize = size;
        }
    }
    std::map<std::uint64_t, std::uint64_t> free_;
};

TEST(MemoryBlockManagerTest, RandomRunsMatchTheRulesAsWritten) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        // The 17 extra bytes are less than a quantum, so the manager has to end up with the 64 *
        // 1000 bytes the model starts with.
        MemoryBlockManager manager(64 * 1000 + 17, 64);
        WalkingAllocator walking(64 * 1000);
        for (int step = 0; step < 4000; ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            // Few distinct sizes, so that ties between equal blocks are common.
            const std::uint64_t size = 64 * (1 + random() % 4) * (random() % 8 == 0 ? 25 : 1);
            // A request that does not fit turns into a free, which keeps both allocators within
            // their preconditions. With nothing allocated the whole memory is free and the largest
            // request, 6400 bytes, fits.
            if (!walking.allocated.empty() &&
                (random() % 2 == 0 || size > manager.getLargestFreeBlockSize())) {
                auto victim = walking.allocated.begin();
                std::advance(victim, random() % walking.allocated.size());
                // Copied, because the model's free() erases the entry that victim points to.
                const std::uint64_t address = victim->first;
                manager.free(address);
                walking.free(address);
            } else if (size <= manager.getLargestFreeBlockSize()) {
                ASSERT_EQ(manager.allocate(size), walking.allocate(size));
            }
            // Fatal checks, since after a first difference the two states would drift apart and
            // later mismatches would say nothing new.
            ASSERT_EQ(freeList(manager), walking.freeList());
            ASSERT_EQ(manager.allocatedBlocks().size(), walking.allocated.size());
            ASSERT_EQ(manager.largestFreeAddress(), walking.largestAddress);
            ASSERT_EQ(manager.getLargestFreeBlockSize(), walking.largestSize);
        }
    }
}

TEST(MemoryBlockManagerTest, QuantumZeroIsRefused) {
    qxerr::Status caught;
    qxtest::expectThrows([] { MemoryBlockManager(1000, 0); }, caught);
    // A different code from the one for refused allocations and frees: here the constructor itself
    // throws and no allocator comes into being.
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
}

}  // namespace
}  // namespace qxwgen
