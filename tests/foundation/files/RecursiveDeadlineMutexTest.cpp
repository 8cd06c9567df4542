#include "foundation/files/RecursiveDeadlineMutex.h"

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace qxfiles {
namespace {

using namespace std::chrono_literals;

// A lock asked for now, while another thread holds the mutex, gives up at the lock wait a test set
// (with room for a loaded machine), holding nothing; once the holder lets go it is had.
TEST(RecursiveDeadlineMutex, AWaitForAnotherThreadEndsAtTheLockDeadlineHoldingNothing) {
    RecursiveDeadlineMutex mutex;
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
        mutex.lockUntil(lockDeadline());
        held.set_value();
        release.get_future().wait();
        mutex.unlock();
    });
    held.get_future().wait();

    testing::setLockWait(100ms);
    const auto asked = std::chrono::steady_clock::now();
    const bool taken = mutex.lockUntil(lockDeadline());
    const auto waited = std::chrono::steady_clock::now() - asked;
    testing::setLockWait(kLockWait);
    EXPECT_FALSE(taken);
    EXPECT_GE(waited, 100ms);
    EXPECT_LT(waited, 5s);
    EXPECT_FALSE(mutex.heldByCallingThread());
    EXPECT_TRUE(mutex.isLocked());

    release.set_value();
    holder.join();
    EXPECT_TRUE(mutex.lockUntil(lockDeadline()));
    mutex.unlock();
    EXPECT_FALSE(mutex.isLocked());
}

// The outer half (the file lock of its users) is taken by a thread's first lock and released by its last
// unlock only; an outer half refused or failing leaves the mutex to the next thread.
TEST(RecursiveDeadlineMutex, OnlyTheOutermostLockAndUnlockTouchTheOuterHalf) {
    RecursiveDeadlineMutex mutex;
    int taken = 0;
    int released = 0;
    const auto take = [&] { return ++taken > 0; };
    const auto releaseOuter = [&] { ++released; };
    ASSERT_TRUE(mutex.lockUntil(lockDeadline(), take));
    ASSERT_TRUE(mutex.lockUntil(lockDeadline(), take));
    std::thread([&] { mutex.unlock(releaseOuter); }).join();
    mutex.unlock(releaseOuter);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(mutex.heldByCallingThread());
    mutex.unlock(releaseOuter);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(mutex.isLocked());

    EXPECT_FALSE(mutex.lockUntil(lockDeadline(), [] { return false; }));
    EXPECT_THROW(mutex.lockUntil(lockDeadline(), []() -> bool { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    EXPECT_FALSE(mutex.isLocked());
    bool hadByAnother = false;
    std::thread([&] {
        hadByAnother = mutex.lockUntil(std::chrono::steady_clock::now() + 5s);
        mutex.unlock();
    }).join();
    EXPECT_TRUE(hadByAnother);
}

}  // namespace
}  // namespace qxfiles
