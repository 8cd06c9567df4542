#include "qxwgen/hwControl/MemoryBlockManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/frameworks/support/ErrorDetail.h"

namespace qxwgen {
namespace {

using Block = MemoryBlockManager::Block;

std::vector<Block> freeList(const MemoryBlockManager& manager) {
    std::vector<Block> blocks;
    for (const auto& [address, block] : manager.freeBlocks())
        blocks.push_back(block);
    return blocks;
}

void expectLargest(MemoryBlockManager& manager, std::uint64_t address, std::uint64_t size) {
    EXPECT_EQ(manager.largestFreeAddress(), address);
    EXPECT_EQ(manager.getLargestFreeBlockSize(), size);
}

TEST(MemoryBlockManagerTest, WalkThroughAllocateFreeAndMerge) {
    MemoryBlockManager manager(1000, 32);
    EXPECT_EQ(manager.getQuantum(), 32u);
    expectLargest(manager, 0, 992);

    EXPECT_EQ(manager.allocate(320), 0u);
    expectLargest(manager, 320, 672);
    EXPECT_EQ(manager.allocate(64), 320u);
    expectLargest(manager, 384, 608);
    EXPECT_EQ(manager.allocate(96), 384u);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{480, 512}}));
    expectLargest(manager, 480, 512);

    manager.free(320);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{320, 64}, {480, 512}}));
    expectLargest(manager, 480, 512);

    manager.free(384);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{320, 672}}));
    expectLargest(manager, 320, 672);

    EXPECT_EQ(manager.allocate(64), 320u);
    expectLargest(manager, 384, 608);
}

TEST(MemoryBlockManagerTest, RemainderBeyondTheLastQuantumIsNeverHandedOut) {
    MemoryBlockManager manager(100, 32);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 96}}));

    MemoryBlockManager tiny(31, 32);
    EXPECT_TRUE(freeList(tiny).empty());
    EXPECT_EQ(tiny.getLargestFreeBlockSize(), 0u);
}

TEST(MemoryBlockManagerTest, EqualSizeTieTakesTheHigherAddress) {
    MemoryBlockManager manager(320, 32);
    for (std::uint64_t address : {0u, 64u, 96u, 160u, 192u})
        EXPECT_EQ(manager.allocate(address == 0 || address == 96 ? 64 : 32), address);
    // Free blocks {64, 32} and {160, 32}, plus {224, 96}.
    manager.free(64);
    manager.free(160);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{64, 32}, {160, 32}, {224, 96}}));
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
    manager.free(64);
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 256}}));
    EXPECT_TRUE(manager.allocatedBlocks().empty());
    expectLargest(manager, 0, 256);
}

TEST(MemoryBlockManagerTest, ResetGivesTheStateOfANewAllocator) {
    MemoryBlockManager manager(1000, 32);
    manager.allocate(320);
    manager.allocate(64);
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
    EXPECT_EQ(freeList(manager), (std::vector<Block>{{0, 992}}));
}

TEST(MemoryBlockManagerTest, QuantumZeroIsRefused) {
    qxerr::Status caught;
    qxtest::expectThrows([] { MemoryBlockManager(1000, 0); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
}

}  // namespace
}  // namespace qxwgen
