// Fixed and growable shared-memory regions, seen through two objects as two processes see them.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"
#include "qxslid/sharedMemory/GrowableSharedMemory.h"
#include "tests/qxslid/SharedStateFixture.h"

namespace qxslidtest {
namespace {

using namespace qxslid;

using SharedMemoryTest = SharedStateFixture;

std::uint32_t firstWord(SharedMemoryInterface& region) {
    std::uint32_t word;
    std::memcpy(&word, region.data(), sizeof word);
    return word;
}

TEST_F(SharedMemoryTest, TheFirstUserOfAFixedRegionClearsItOthersShareTheBytes) {
    qxerr::Status status;
    {
        FixedSizeSharedMemory first("fixed", 4, status);
        ASSERT_EQ(status.code, 0) << status.detailText();
        EXPECT_EQ(first.size(), 4u);
        std::memcpy(first.data(), "\x11\x22\x33\x44", 4);
        FixedSizeSharedMemory second("fixed", 4, status);
        EXPECT_EQ(std::memcmp(second.data(), "\x11\x22\x33\x44", 4), 0);
        std::memcpy(second.data(), "\x55", 1);
        EXPECT_EQ(std::memcmp(first.data(), "\x55\x22\x33\x44", 4), 0);
    }
    FixedSizeSharedMemory later("fixed", 4, status);
    EXPECT_EQ(firstWord(later), 0u);
    EXPECT_TRUE(std::filesystem::exists(driverFile("shm/fixedSharedMemory")));
    EXPECT_TRUE(std::filesystem::exists(driverFile("lock/fixedMutex")));

    later.ensureSize(4, status);
    EXPECT_EQ(status.code, 0);
    later.ensureSize(5, status);
    EXPECT_EQ(status.code, -52002);
    EXPECT_EQ(later.size(), 4u);
}

TEST_F(SharedMemoryTest, AGrowableRegionGrowsInPowersOfTwoKeepingItsBytes) {
    qxerr::Status status;
    GrowableSharedMemory region("grow", status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    GrowableSharedMemory other("grow", status);
    EXPECT_EQ(region.size(), 4096u);
    LockGuard guard(region, status);
    std::memset(region.data(), 0xA5, 4096);
    region.ensureSize(4097, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(region.size(), 8192u);
    const auto* bytes = static_cast<const std::uint8_t*>(region.data());
    EXPECT_EQ(bytes[4095], 0xA5);
    EXPECT_EQ(bytes[4096], 0);
    guard.release();
    EXPECT_TRUE(std::filesystem::exists(driverFile("shm/growGrowableSharedMemoryContents8192")));

    const void* before = other.data();
    LockGuard otherGuard(other, status);
    EXPECT_EQ(other.size(), 8192u);
    EXPECT_NE(other.data(), before);
    EXPECT_EQ(static_cast<const std::uint8_t*>(other.data())[4095], 0xA5);
}

TEST_F(SharedMemoryTest, RoundedSizes) {
    const struct {
        std::uint64_t n;
        std::uint64_t rounded;
        std::int32_t code;
    } cases[] = {
        {0, 4096, 0},
        {4096, 4096, 0},
        {4097, 8192, 0},
        {(1ull << 31) + 1, 0xFFFFFFFF, 0},
        {3ull << 30, 0xFFFFFFFF, 0},
        {0xFFFFFFFF, 0xFFFFFFFF, 0},
        {1ull << 32, 0, static_cast<std::int32_t>(0xBFFA0056)},
    };
    for (const auto& c : cases) {
        qxerr::Status status;
        EXPECT_EQ(GrowableSharedMemory::roundedSize(c.n, status), c.rounded) << c.n;
        EXPECT_EQ(status.code, c.code) << c.n;
    }
}

// A size word that no user of the region writes is not trusted to name a file to map.
TEST_F(SharedMemoryTest, AForeignSizeWordIsRefusedAndTheLockIsNotKept) {
    qxerr::Status status;
    GrowableSharedMemory region("foreign", status);
    ASSERT_EQ(status.code, 0);
    for (std::uint32_t word : {5000u, 0u, 2048u}) {
        {
            std::fstream size(driverFile("shm/foreignGrowableSharedMemorySize"),
                              std::ios::in | std::ios::out | std::ios::binary);
            size.write(reinterpret_cast<const char*>(&word), sizeof word);
        }
        qxerr::Status refused;
        region.lock(refused);
        EXPECT_EQ(refused.code, -52008) << word;
        EXPECT_FALSE(region.isLocked());
    }
    EXPECT_FALSE(std::filesystem::exists(driverFile("shm/foreignGrowableSharedMemoryContents5000")));
}

// A file shortened behind a mapping shrinks what may be touched; the size word of a growable region
// that its file no longer holds is refused like a foreign one.
TEST_F(SharedMemoryTest, AShortenedFileIsNeverTouchedPastItsEnd) {
    qxerr::Status status;
    FixedSizeSharedMemory fixed("cutFixed", 4, status);
    GrowableSharedMemory growable("cutGrowable", status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    ASSERT_EQ(::truncate(driverFile("shm/cutFixedSharedMemory").c_str(), 2), 0);
    EXPECT_EQ(fixed.size(), 2u);
    ASSERT_EQ(::truncate(driverFile("shm/cutGrowableGrowableSharedMemoryContents4096").c_str(), 100), 0);
    EXPECT_EQ(growable.size(), 100u);
    ASSERT_EQ(::truncate(driverFile("shm/cutGrowableGrowableSharedMemorySize").c_str(), 3), 0);
    qxerr::Status refused;
    growable.lock(refused);
    EXPECT_EQ(refused.code, -52008);
    EXPECT_FALSE(growable.isLocked());
}

}  // namespace
}  // namespace qxslidtest
