/*
 * Checks tFileLock, a lock bound to the descriptor of an open FILE, by opening one temporary file
 * twice so that a lock through one handle blocks the other within a single process. The tests
 * cover a wait that a signal interrupts, a status that already holds an error, and the error
 * record left by a lock without a descriptor.
 */
#include "foundation/files/tFileLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

using ::testing::HasSubstr;

// Two open file descriptions of one lock file: they exclude each other as two processes would.
class FileLockTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time on different files.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qx-lock-" + std::to_string(::getpid()));
    FILE* first = std::fopen(path.c_str(), "wb");
    FILE* second = std::fopen(path.c_str(), "wb");

    void TearDown() override {
        std::fclose(first);
        std::fclose(second);
        std::filesystem::remove(path);
    }
};

// An empty handler instead of SIG_IGN, because an ignored signal would not interrupt the blocked
// call.
void ignoreSignal(int) {}

TEST_F(FileLockTest, ASecondHolderWaitsForTheFirstEvenAcrossSignals) {
    struct sigaction action {};
    action.sa_handler = ignoreSignal;  // no SA_RESTART: a blocked flock fails with EINTR
    struct sigaction previous {};
    ::sigaction(SIGUSR1, &action, &previous);

    qxerr::Status status;
    tFileLock holder;
    tFileLock::fromFile(holder, first, status);
    holder.lockWithStatus(status);
    ASSERT_EQ(status.code, 0);

    std::atomic<bool> taken{false};
    qxerr::Status waiterStatus;
    std::thread waiter([&] {
        tFileLock lock;
        tFileLock::fromFile(lock, second, waiterStatus);
        lock.lock(waiterStatus);
        taken = true;
        lock.unlock();
    });
    // Gives the waiter time to block before the signal is sent; the second sleep gives it time to
    // return too early, which taken would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::pthread_kill(waiter.native_handle(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(taken);
    EXPECT_EQ(holder.unlock(), 0);
    // waiterStatus is a plain object written by the waiter, so it is read only after the join.
    waiter.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(waiterStatus.code, 0);
    ::sigaction(SIGUSR1, &previous, nullptr);
}

TEST_F(FileLockTest, AFailedStatusBindsNoDescriptorAndLocksNothing) {
    qxerr::Status status;
    qxerr::Status::setCode(status, -3);
    // Begins with a real descriptor, so the -1 below shows that fromFile replaced it in spite of
    // the failed status.
    tFileLock lock(::fileno(first));
    tFileLock::fromFile(lock, first, status);
    EXPECT_EQ(lock.descriptor(), -1);
    lock.lock(status);
    // The first error stays: an attempt on descriptor -1 would have recorded another code, as the
    // next test shows.
    EXPECT_EQ(status.code, -3);
}

TEST(tFileLockTest, AFailedLockIsAnOsFaultWithTheErrnoRecord) {
    qxerr::Status status;
    tFileLock lock;
    lock.lock(status);
    EXPECT_EQ(status.code, -52008);
    const std::string detail = status.detailText();
    EXPECT_THAT(detail, HasSubstr(R"("error_constant":"qxapalerr_osFault")"));
    EXPECT_THAT(detail,
                HasSubstr(R"("internal_error":{"api":"errno","code":9,"string":"Bad file descriptor"}})"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
