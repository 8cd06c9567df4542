/*
 * Checks a recursive lock that knows its owner and can time out, the mutex attributes for such
 * locks, a probe that reads a flag file once, atomic counters, and a mutex that ends the process
 * when its holder locks it again. Whether a section is free is asked through
 * lockFromAnotherThread, since the owning thread would simply enter once more.
 */
#include "foundation/qxapal/CqxCS.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "foundation/qxapal/CQXMutex.h"
#include "foundation/qxapal/RealtimeProbe.h"

namespace CodeMart {
namespace {

// The async policy forces a second thread; a deferred call would run on the caller, who may own
// the section. A lock that was had is given back on that same thread, as an unlock by anyone but
// the owner is ignored.
bool lockFromAnotherThread(CqxCS& section, std::uint32_t timeout) {
    return std::async(std::launch::async,
                      [&] {
                          const bool locked = section.lock(timeout);
                          if (locked)
                              section.unlock();
                          return locked;
                      })
        .get();
}

TEST(CqxCSTest, TheOwnerHoldsTheSectionUntilItsLastUnlock) {
    CqxCS section;
    // The depth becomes 3. The other thread's unlock leaves it at 3, two by the owner bring it to
    // 1, so the try times out; the last brings it to 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(section.lock());
    std::async(std::launch::async, [&] { section.unlock(); }).get();  // not the owner: ignored
    section.unlock();
    section.unlock();
    EXPECT_FALSE(lockFromAnotherThread(section, 20));
    section.unlock();
    EXPECT_TRUE(lockFromAnotherThread(section, CqxCS::kWaitForever));
}

TEST(CqxCSTest, AnUnlockWithoutLockDoesNothing) {
    CqxCS section;
    section.unlock();
    // The stray unlock must leave no trace: one lock and one unlock after it still balance, as the
    // other thread's success shows.
    EXPECT_TRUE(section.lock());
    section.unlock();
    EXPECT_TRUE(lockFromAnotherThread(section, 20));
}

TEST(CqxCSTest, SectionsAreRecursiveAndInheritPriorityOnlyOnARealTimeKernel) {
    for (const bool realtime : {false, true}) {
        const CriticalSectionAttributes attributes(realtime);
        // -1 is no valid answer, so a getter that failed could not pass for a match.
        int type = -1;
        int protocol = -1;
        ::pthread_mutexattr_gettype(attributes.get(), &type);
        ::pthread_mutexattr_getprotocol(attributes.get(), &protocol);
        EXPECT_EQ(type, PTHREAD_MUTEX_RECURSIVE);
        EXPECT_EQ(protocol, realtime ? PTHREAD_PRIO_INHERIT : PTHREAD_PRIO_NONE);
    }
}

class RealtimeProbeTest : public ::testing::Test {
protected:
    std::filesystem::path flag =
        std::filesystem::temp_directory_path() / ("qx-realtime-" + std::to_string(::getpid()));
    // Truncates the file, and the temporary stream closes at the end of the statement, so a probe
    // made next reads exactly this text.
    void write(const char* text) { std::ofstream(flag) << text; }
    void TearDown() override { std::filesystem::remove(flag); }
};

TEST_F(RealtimeProbeTest, TheFlagFileDecidesOnceForAllThreads) {
    write("1\n");
    tRealtimeProbe probe(flag.string());
    std::vector<std::future<bool>> answers;
    for (int i = 0; i < 4; ++i)
        answers.push_back(std::async(std::launch::async, [&] { return probe.isRealtime(); }));
    for (auto& answer : answers)
        EXPECT_TRUE(answer.get());
    // The first probe keeps the answer it has already given; only a new probe sees the changed
    // file.
    write("0");
    EXPECT_TRUE(probe.isRealtime());

    tRealtimeProbe other(flag.string());
    EXPECT_FALSE(other.isRealtime());
    tRealtimeProbe missing((flag.string() + "-missing"));
    EXPECT_FALSE(missing.isRealtime());
}

TEST(InterlockedTest, CountersChangeByOneAndNeverLoseAnUpdate) {
    std::int32_t counter = 0;
    EXPECT_EQ(interlockedIncrement(&counter), 1);
    EXPECT_EQ(interlockedDecrement(&counter), 0);

    std::vector<std::thread> threads;
    // 4 threads times 2000 steps make 8000; an increment that was not atomic could lose some.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                interlockedIncrement(&counter);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 8000);
}

TEST(CQXMutexDeathTest, ASecondLockByTheHolderStopsTheProcess) {
    // Runs the death test in a freshly started process instead of going on from a fork, which
    // matters in a program whose other tests start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CQXMutex mutex;
            mutex.lock();
            mutex.lock();
        },
        "");
}

}  // namespace
}  // namespace CodeMart
