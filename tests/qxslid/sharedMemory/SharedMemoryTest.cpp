// Fixed and growable shared-memory regions, seen through two objects as two processes see them.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"
#include "qxslid/sharedMemory/GrowableSharedMemory.h"
#include "tests/qxslid/SharedStateFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxslidtest {
namespace {

using namespace qxslid;

using SharedMemoryTest = SharedStateFixture;

std::uint32_t firstWord(SharedMemoryInterface& region) {
    std::uint32_t word;
    std::memcpy(&word, region.data(), sizeof word);
    return word;
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each object works on a copy of its own under the lock; the file holds what the last unlock wrote.
TEST_F(SharedMemoryTest, TheFirstUserOfAFixedRegionClearsItOthersShareTheBytes) {
    qxerr::Status status;
    const std::string file = driverFile("shm/fixedSharedMemory");
    {
        FixedSizeSharedMemory first("fixed", 4, status);
        ASSERT_EQ(status.code, 0) << status.detailText();
        {
            LockGuard outer(first, status);
            EXPECT_EQ(first.size(), 4u);
            std::memcpy(first.data(), "\x11\x22\x33\x44", 4);
            LockGuard inner(first, status);
            inner.release();
            EXPECT_EQ(fileBytes(file), std::string(4, '\0')) << "written back at the outermost unlock only";
        }
        EXPECT_EQ(fileBytes(file), "\x11\x22\x33\x44");
        FixedSizeSharedMemory second("fixed", 4, status);
        {
            LockGuard guard(second, status);
            EXPECT_EQ(std::memcmp(second.data(), "\x11\x22\x33\x44", 4), 0);
            std::memcpy(second.data(), "\x55", 1);
        }
        LockGuard guard(first, status);
        EXPECT_EQ(std::memcmp(first.data(), "\x55\x22\x33\x44", 4), 0);
    }
    FixedSizeSharedMemory later("fixed", 4, status);
    LockGuard guard(later, status);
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
    LockGuard guard(region, status);
    EXPECT_EQ(region.size(), 4096u);
    std::memset(region.data(), 0xA5, 4096);
    region.ensureSize(4097, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(region.size(), 8192u);
    const auto* bytes = static_cast<const std::uint8_t*>(region.data());
    EXPECT_EQ(bytes[4095], 0xA5);
    EXPECT_EQ(bytes[4096], 0);
    guard.release();
    EXPECT_TRUE(std::filesystem::exists(driverFile("shm/growGrowableSharedMemoryContents8192")));

    LockGuard otherGuard(other, status);
    EXPECT_EQ(other.size(), 8192u);
    EXPECT_EQ(static_cast<const std::uint8_t*>(other.data())[4095], 0xA5);
    EXPECT_EQ(other.location(), driverFile("shm/growGrowableSharedMemoryContents8192"));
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

// A size word that no user of the region writes is not trusted to name a file to map: the region is
// damaged, naming its size file.
TEST_F(SharedMemoryTest, AForeignSizeWordIsRefusedAndTheLockIsNotKept) {
    qxerr::Status status;
    GrowableSharedMemory region("foreign", status);
    ASSERT_EQ(status.code, 0);
    const std::string sizeFile = driverFile("shm/foreignGrowableSharedMemorySize");
    for (std::uint32_t word : {5000u, 0u, 2048u}) {
        {
            std::fstream size(sizeFile, std::ios::in | std::ios::out | std::ios::binary);
            size.write(reinterpret_cast<const char*>(&word), sizeof word);
        }
        qxerr::Status refused;
        region.lock(refused);
        EXPECT_EQ(refused.code, qxtest::kIviValueNotSupported) << word;
        EXPECT_NE(std::string(refused.detailText()).find(sizeFile), std::string::npos)
            << refused.detailText();
        EXPECT_FALSE(region.isLocked());
    }
    EXPECT_FALSE(std::filesystem::exists(driverFile("shm/foreignGrowableSharedMemoryContents5000")));
}

// Another member shortens a region's file while this process holds the lock: what this process reads
// and writes meanwhile is its copy, its unlock writes nothing into the shortened file, and the next lock
// finds the region damaged, naming the file, and is not kept. So does a region whose file is already
// short when it is opened.
TEST_F(SharedMemoryTest, AFileShortenedUnderTheLockIsDamagedAtTheNextLock) {
    qxerr::Status status;
    FixedSizeSharedMemory fixed("cutFixed", 4, status);
    GrowableSharedMemory growable("cutGrowable", status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    const struct {
        SharedMemoryInterface* region;
        std::string file;
        bool written;
    } cases[] = {
        {&fixed, driverFile("shm/cutFixedSharedMemory"), false},
        {&growable, driverFile("shm/cutGrowableGrowableSharedMemoryContents4096"), true},
        {&growable, driverFile("shm/cutGrowableGrowableSharedMemorySize"), false},
    };
    for (const auto& c : cases) {
        qxerr::Status own;
        const std::string saved = fileBytes(c.file);
        {
            LockGuard guard(*c.region, own);
            ASSERT_EQ(own.code, 0) << c.file << own.detailText();
            ASSERT_EQ(::truncate(c.file.c_str(), 0), 0);
            auto* bytes = static_cast<std::uint8_t*>(c.region->data());
            EXPECT_EQ(bytes[c.region->size() - 1], 0) << c.file;
            if (c.written)
                bytes[c.region->size() - 1] = 0x5A;
        }
        EXPECT_EQ(std::filesystem::file_size(c.file), 0u) << c.file;
        qxerr::Status refused;
        c.region->lock(refused);
        EXPECT_EQ(refused.code, qxtest::kIviValueNotSupported) << c.file;
        EXPECT_NE(std::string(refused.detailText()).find(c.file), std::string::npos) << refused.detailText();
        EXPECT_FALSE(c.region->isLocked()) << c.file;
        std::ofstream(c.file, std::ios::binary) << saved;
    }
    qxerr::Status reopened;
    FixedSizeSharedMemory again("cutFixed", 8, reopened);
    EXPECT_EQ(reopened.code, qxtest::kIviValueNotSupported);
}

}  // namespace
}  // namespace qxslidtest
