// The process-local semaphore and the semaphore that processes share through a FIFO.
#include "foundation/qxapal/tSemaphore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "foundation/qxapal/tPipeSemaphore.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

using nQXAPALS100::tStatus;

// A FIFO opened for reading and writing, whose name is gone already; one more descriptor of it comes
// from dup.
int openFifo() {
    // The process id keeps two runs of the program at the same time from meeting at one path.
    // Within a run the path can be used again, because each call unlinks it before returning.
    const std::string path = "/tmp/qx-test-fifo-" + std::to_string(::getpid());
    ::mkfifo(path.c_str(), 0600);
    // O_RDWR lets the open return at once on Linux, where opening one end alone would block until
    // the other end is opened. It also means the pipe never loses its last writer or reader while
    // the descriptor is open.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ::unlink(path.c_str());
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
    // return one.
    EXPECT_GE(descriptor, 0);
    return descriptor;
}

struct ProcessLocal {
    // Must stay above the semaphore: members are initialised in declaration order, and the
    // semaphore's constructor is handed this status.
    tStatus status;
    tSemaphore semaphore{0, status};
};

struct SharedThroughAFifo {
    tPipeSemaphore semaphore{openFifo()};
};

template <typename Kind>
struct SemaphoreTest : ::testing::Test {
    Kind kind;
    // Tests reach this through this->, because the base class depends on the type parameter and a
    // bare name would not be looked up in it.
    auto& semaphore() { return kind.semaphore; }
};

using SemaphoreKinds = ::testing::Types<ProcessLocal, SharedThroughAFifo>;
TYPED_TEST_SUITE(SemaphoreTest, SemaphoreKinds);

TYPED_TEST(SemaphoreTest, TryingAnEmptySemaphoreTimesOutAtOnce) {
    tStatus status;
    ASSERT_TRUE(this->semaphore().isOpen());
    EXPECT_FALSE(this->semaphore().timedWait(0, status));
    EXPECT_EQ(status.code, -52007);

    // A second status is needed: the first now holds -52007, and a wait given a failed status
    // takes nothing.
    tStatus clean;
    this->semaphore().post();
    EXPECT_TRUE(this->semaphore().timedWait(0, clean));
    EXPECT_EQ(clean.code, 0);
}

TYPED_TEST(SemaphoreTest, ATimedWaitGivesUpAfterItsTime) {
    tStatus status;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(this->semaphore().timedWait(30, status));
    // One millisecond less than the 30 asked for, as tolerance for rounding in the wait or the
    // clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(29));
    EXPECT_EQ(status.code, -52007);
}

TYPED_TEST(SemaphoreTest, WaitingWithoutLimitTakesAPostFromAnotherThread) {
    tStatus status;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        this->semaphore().post();
    });
    EXPECT_TRUE(this->semaphore().timedWait(tSemaphore::kWaitForever, status));
    poster.join();
    // Posted before wait() so that the call finds a count; the poster's only count is already
    // taken, and wait() has no time limit to end it.
    this->semaphore().post();
    this->semaphore().wait();
    EXPECT_EQ(status.code, 0);
}

TYPED_TEST(SemaphoreTest, AFailedStatusTakesNothing) {
    tStatus status;
    this->semaphore().post();
    tStatus failed;
    failed.code = -1;
    EXPECT_FALSE(this->semaphore().timedWait(0, failed));
    // Succeeds only if the refused wait above left the posted count in place.
    EXPECT_TRUE(this->semaphore().timedWait(0, status));
}

// Two holders of one FIFO: a count posted through one is taken through the other, once, by a try as by
// a waiter.
TEST(tPipeSemaphoreTest, HoldersOfOneFifoShareItsCount) {
    const int descriptor = openFifo();
    tPipeSemaphore first(descriptor);
    tPipeSemaphore second(::dup(descriptor));
    tStatus status;
    first.post();
    EXPECT_TRUE(second.timedWait(0, status));
    EXPECT_FALSE(first.timedWait(0, status));
    EXPECT_EQ(status.code, -52007);

    tStatus waited;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        first.post();
        first.post();
    });
    // The limit of 2000 ms makes a lost post fail the test rather than hang it.
    EXPECT_TRUE(second.timedWait(2000, waited));
    // The waiter may wake after the first of the two posts, so the try below has to come after the
    // join, when the second is certain to be made.
    poster.join();
    EXPECT_TRUE(first.timedWait(0, waited));
    EXPECT_EQ(waited.code, 0);
}

// A post never blocks, even into a full pipe: the counts past its capacity are dropped.
TEST(tPipeSemaphoreTest, PostingIntoAFullPipeDropsTheCount) {
    tPipeSemaphore semaphore(openFifo());
    // A Linux pipe holds 65536 bytes by default, so 70000 posts of even one byte each cannot all
    // fit.
    constexpr int kMoreThanAPipeHolds = 70000;
    for (int i = 0; i < kMoreThanAPipeHolds; ++i)
        semaphore.post();
    tStatus status;
    int taken = 0;
    // Ends at the first empty try, which also leaves its timeout in status.
    while (semaphore.timedWait(0, status))
        ++taken;
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, kMoreThanAPipeHolds);
}

TEST(tPipeSemaphoreTest, WithoutAFifoNothingIsPostedOrTaken) {
    tPipeSemaphore semaphore(-1);
    EXPECT_FALSE(semaphore.isOpen());
    semaphore.post();
    tStatus status;
    // Even with no time limit the call has to return, with -52015 instead of the timeout code.
    EXPECT_FALSE(semaphore.timedWait(tPipeSemaphore::kWaitForever, status));
    EXPECT_EQ(status.code, -52015);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
