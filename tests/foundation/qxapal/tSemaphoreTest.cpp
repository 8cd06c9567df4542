#include "foundation/qxapal/tSemaphore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

using nQXAPALS100::tStatus;

std::string uniqueName(const char* stem) {
    return std::string("qx-test-") + stem + "-" + std::to_string(::getpid());
}

TEST(tSemaphoreTest, TryingAnEmptySemaphoreTimesOutAtOnce) {
    tStatus status;
    tSemaphore semaphore(0, status);
    ASSERT_TRUE(semaphore.isOpen());
    EXPECT_FALSE(semaphore.timedWait(0, status));
    EXPECT_EQ(status.code, -52007);

    tStatus clean;
    semaphore.post();
    EXPECT_TRUE(semaphore.timedWait(0, clean));
    EXPECT_EQ(clean.code, 0);
}

TEST(tSemaphoreTest, ATimedWaitGivesUpAfterItsTime) {
    tStatus status;
    tSemaphore semaphore(0, status);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore.timedWait(30, status));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(29));
    EXPECT_EQ(status.code, -52007);
}

TEST(tSemaphoreTest, WaitingWithoutLimitTakesAPostFromAnotherThread) {
    tStatus status;
    tSemaphore semaphore(0, status);
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        semaphore.post();
    });
    EXPECT_TRUE(semaphore.timedWait(tSemaphore::kWaitForever, status));
    poster.join();
    semaphore.post();
    semaphore.wait();
    EXPECT_EQ(status.code, 0);
}

TEST(tSemaphoreTest, AFailedStatusTakesNothing) {
    tStatus status;
    tSemaphore semaphore(1, status);
    tStatus failed;
    failed.code = -1;
    EXPECT_FALSE(semaphore.timedWait(0, failed));
    EXPECT_TRUE(semaphore.timedWait(0, status));
}

TEST(tSemaphoreTest, NamedSemaphoresAreSharedByName) {
    const std::string name = uniqueName("shared");
    tStatus status;
    tSemaphore owner;
    owner.openNamed(0, name.c_str(), tSemaphore::kCreateOwned, status);
    tSemaphore other;
    other.openNamed(0, name.c_str(), tSemaphore::kOpenExisting, status);
    ASSERT_EQ(status.code, 0);
    owner.post();
    EXPECT_TRUE(other.timedWait(0, status));

    tSemaphore duplicate;
    duplicate.openNamed(0, name.c_str(), tSemaphore::kCreateOwned, status);
    EXPECT_EQ(status.code, -52013);
    EXPECT_FALSE(duplicate.isOpen());
}

TEST(tSemaphoreTest, ClosingTheOwnerRemovesTheName) {
    const std::string owned = uniqueName("owned");
    const std::string shared = uniqueName("open-or-create");
    {
        tStatus status;
        tSemaphore owner;
        owner.openNamed(0, owned.c_str(), tSemaphore::kCreateOwned, status);
        tSemaphore user;
        user.openNamed(0, shared.c_str(), tSemaphore::kOpenOrCreate, status);
        ASSERT_EQ(status.code, 0);
    }
    tStatus status;
    tSemaphore reopened;
    reopened.openNamed(0, shared.c_str(), tSemaphore::kOpenExisting, status);
    EXPECT_EQ(status.code, 0);
    reopened.unlink();

    tSemaphore missing;
    missing.openNamed(0, owned.c_str(), tSemaphore::kOpenExisting, status);
    EXPECT_EQ(status.code, -52010);
}

// A name that another user made first, open to everyone, is refused: its maker could post it.
TEST(tSemaphoreTest, CreatingANewSemaphoreRefusesATakenNameAndLeavesItsOwnAfterClosing) {
    const std::string name = uniqueName("new");
    const std::string systemName = "/" + name;
    sem_t* planted = ::sem_open(systemName.c_str(), O_CREAT, 0666, 0);
    ASSERT_NE(planted, SEM_FAILED);
    tStatus refused;
    tSemaphore semaphore;
    semaphore.openNamed(0, name.c_str(), tSemaphore::kCreateNew, refused);
    EXPECT_EQ(refused.code, -52013);
    EXPECT_FALSE(semaphore.isOpen());
    ::sem_close(planted);
    ::sem_unlink(systemName.c_str());

    tStatus status;
    semaphore.openNamed(0, name.c_str(), tSemaphore::kCreateNew, status);
    EXPECT_TRUE(semaphore.isOpen());
    semaphore.close();
    tSemaphore reopened;
    reopened.openNamed(0, name.c_str(), tSemaphore::kOpenExisting, status);
    EXPECT_EQ(status.code, 0);
    reopened.unlink();
}

TEST(tSemaphoreTest, InvalidNamesAreInvalidParameters) {
    for (const std::string& name : {std::string(250, 'n'), std::string("with/slash")}) {
        tStatus status;
        tSemaphore semaphore;
        semaphore.openNamed(0, name.c_str(), tSemaphore::kOpenOrCreate, status);
        EXPECT_EQ(status.code, -52005) << name;
        EXPECT_FALSE(semaphore.isOpen());
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
