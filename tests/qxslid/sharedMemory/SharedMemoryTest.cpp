// Fixed and growable shared-memory regions, seen through two objects as two processes see them.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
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

// Contents read whole at each lock.
constexpr GrowableContents kWholeContents{std::uint64_t{1} << 20, nullptr};

std::uint32_t firstWord(SharedMemoryInterface& region) {
    std::uint32_t word;
    std::memcpy(&word, region.data(), sizeof word);
    return word;
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeWord(const std::string& path, std::uint32_t word) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(reinterpret_cast<const char*>(&word), sizeof word);
}

// Whether any open file description holds a flock on the file.
bool flockHeld(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}

// Writes to regular files stop `limit` bytes into them while it lives, as a full disk stops them.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limited{limit, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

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
    GrowableSharedMemory region("grow", kWholeContents, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    GrowableSharedMemory other("grow", kWholeContents, status);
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
        {(1ull << 19) + 1, 1ull << 20, 0},
        {1ull << 20, 1ull << 20, 0},
        {(1ull << 20) + 1, 0, static_cast<std::int32_t>(0xBFFA0056)},
    };
    for (const auto& c : cases) {
        qxerr::Status status;
        EXPECT_EQ(GrowableSharedMemory::roundedSize(c.n, 1ull << 20, status), c.rounded) << c.n;
        EXPECT_EQ(status.code, c.code) << c.n;
    }
}

// A size word that no user of the region writes is not trusted to name a file to map: the region is
// damaged, naming its size file.
TEST_F(SharedMemoryTest, AForeignSizeWordIsRefusedAndTheLockIsNotKept) {
    qxerr::Status status;
    GrowableSharedMemory region("foreign", kWholeContents, status);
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
    GrowableSharedMemory growable("cutGrowable", kWholeContents, status);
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

// Another member grew the region: the contents file its size word names is made by whoever follows the
// word first, with its space reserved, so that no write-back into it can fail for want of room.
TEST_F(SharedMemoryTest, AContentsFileMadeOnFollowingTheSizeWordHasItsSpaceReserved) {
    qxerr::Status status;
    GrowableSharedMemory region("reserved", kWholeContents, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    writeWord(driverFile("shm/reservedGrowableSharedMemorySize"), 65536);
    LockGuard guard(region, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    EXPECT_EQ(region.size(), 65536u);
    struct stat made {};
    ASSERT_EQ(::stat(driverFile("shm/reservedGrowableSharedMemoryContents65536").c_str(), &made), 0);
    EXPECT_GE(static_cast<std::uint64_t>(made.st_blocks) * 512, 65536u);
}

// A write-back stopped after part of its bytes (here by the file-size limit, as by a full disk) is the
// failure of the call that asked for it, and leaves torn bytes: every later lock of the writer, and the
// lock of every other user, refuses the region as damaged rather than read them as good.
TEST_F(SharedMemoryTest, AWriteBackCutShortLeavesTheRegionDamagedForEveryUser) {
    qxerr::Status status;
    GrowableSharedMemory writer("torn", kWholeContents, status);
    GrowableSharedMemory other("torn", kWholeContents, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    {
        LockGuard guard(writer, status);
        ASSERT_EQ(status.code, 0) << status.detailText();
        std::memset(writer.data(), 0x5A, writer.size());
        const FileSizeLimit limit(2048);
        qxerr::Status failed;
        writer.writeBack(failed);
        EXPECT_EQ(failed.code, -52008) << "the write's own failure, to the caller that asked for it";
        EXPECT_NE(std::string(failed.detailText()).find("tornGrowableSharedMemoryContents4096"),
                  std::string::npos)
            << failed.detailText();
        EXPECT_TRUE(writer.isLocked()) << "the lock stays";
        guard.release();
    }
    EXPECT_EQ(fileBytes(driverFile("shm/tornGrowableSharedMemoryContents4096")).substr(2040, 16),
              std::string(8, '\x5A') + std::string(8, '\0'))
        << "the write-back is torn at the limit";
    for (GrowableSharedMemory* region : {&writer, &writer, &other}) {
        qxerr::Status refused;
        region->lock(refused);
        EXPECT_EQ(refused.code, qxtest::kIviValueNotSupported) << refused.detailText();
        EXPECT_NE(std::string(refused.detailText()).find("Damaged session information record"),
                  std::string::npos)
            << refused.detailText();
        EXPECT_FALSE(region->isLocked());
    }
}

// A region's files close, their shared flocks released, even while its mutex is held elsewhere for as
// long as it may be: nobody needs the mutex to see a user go.
TEST_F(SharedMemoryTest, ARegionClosesItsFilesWhileItsMutexIsHeldElsewhere) {
    qxerr::Status status;
    auto region = std::make_unique<GrowableSharedMemory>("closing", kWholeContents, status);
    MutexCrossProcess elsewhere("closingMutex", status);
    LockGuard held(elsewhere, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    const std::string sizeFile = driverFile("shm/closingGrowableSharedMemorySize");
    const std::string contentsFile = driverFile("shm/closingGrowableSharedMemoryContents4096");
    EXPECT_TRUE(flockHeld(sizeFile));
    auto closed = std::async(std::launch::async, [&] { region.reset(); });
    const bool closedInTime = closed.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    held.release();
    closed.wait();
    EXPECT_TRUE(closedInTime) << "the close waited for the mutex";
    EXPECT_FALSE(flockHeld(sizeFile));
    EXPECT_FALSE(flockHeld(contentsFile));
}

}  // namespace
}  // namespace qxslidtest
