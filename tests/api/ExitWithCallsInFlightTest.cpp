// An application whose threads are inside calls of the loaded plug-in when it calls exit(): no object a
// call can reach is destroyed under it, and the way out waits for nothing past the closers' deadline.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/ChildProgram.h"

namespace {

// The closers' deadline (a few seconds after the first of them asks), and room for the sanitizers' own
// work at exit. The thread sanitizer's own finalisation, while the other threads still run their calls
// under it, takes from one to twenty seconds from run to run: under it the runs look for reports and for an
// end by exit, and the deadline is held by the other builds.
constexpr std::chrono::milliseconds kExitDeadline = std::chrono::seconds(5);
#if defined(__SANITIZE_THREAD__)
constexpr std::chrono::milliseconds kExitSlack = std::chrono::seconds(50);
#else
constexpr std::chrono::milliseconds kExitSlack = std::chrono::seconds(3);
#endif
// A use after destruction shows in most runs of a kind, never in all: each kind runs this often.
constexpr int kRunsPerKind = 6;

std::chrono::steady_clock::time_point readExitTime(const std::string& path) {
    std::ifstream file(path);
    long long nanoseconds = 0;
    file >> nanoseconds;
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanoseconds));
}

std::string howItEnded(const qxtest::ChildOutcome& outcome) {
    if (!outcome.exited)
        return "still running, killed";
    if (WIFSIGNALED(outcome.status))
        return "ended by signal " + std::to_string(WTERMSIG(outcome.status));
    return "exited with " + std::to_string(WEXITSTATUS(outcome.status));
}

// Runs the scenario once; it ended cleanly within `bound` of its call of exit().
void expectExitWithin(const std::string& scenario, int run, std::chrono::milliseconds bound) {
    const qxxlator::test::TempDirectory folder;
    const std::string sharedState = folder / "state";
    const std::string exitTimeFile = folder / "exit-time";
    std::filesystem::create_directory(sharedState);
    const qxtest::ChildOutcome outcome =
        qxtest::runChildProgram({QX_EXIT_WHILE_BUSY, QX_PLUGIN_LIBRARY, sharedState, scenario, exitTimeFile},
                                std::chrono::seconds(60));
    ASSERT_TRUE(outcome.exitedCleanly()) << scenario << " run " << run << ": " << howItEnded(outcome) << "\n"
                                         << outcome.errors;
    EXPECT_LT(outcome.ended - readExitTime(exitTimeFile), bound) << scenario << " run " << run;
}

class ExitWithCallsInFlight : public ::testing::TestWithParam<const char*> {};

TEST_P(ExitWithCallsInFlight, EndsByExitWithinTheClosersDeadline) {
    for (int run = 0; run < kRunsPerKind; ++run)
        expectExitWithin(std::string("loop:") + GetParam(), run, kExitDeadline + kExitSlack);
}

// A thread commits on a session closable from any process of a listed board when main calls exit(): the
// session's watcher thread, its shared objects and its record go with the closers, by their deadline.
TEST(ExitWithAWriteInFlightOnAWatchedSession, EndsByExitWithinTheClosersDeadline) {
    for (int run = 0; run < kRunsPerKind; ++run) {
        const qxxlator::test::TempDirectory folder;
        const std::string sharedState = folder / "state";
        std::filesystem::create_directory(sharedState);
        const auto start = std::chrono::steady_clock::now();
        const qxtest::ChildOutcome outcome = qxtest::runChildProgram(
            {QX_EXIT_WHILE_BUSY, QX_PLUGIN_LIBRARY, sharedState, "listed-call-in-flight"},
            std::chrono::seconds(60));
        ASSERT_TRUE(outcome.exitedCleanly()) << "run " << run << ": " << howItEnded(outcome) << "\n"
                                             << outcome.errors;
        EXPECT_LT(outcome.ended - start, kExitDeadline + kExitSlack) << "run " << run;
        for (const auto& file : std::filesystem::recursive_directory_iterator(sharedState))
            EXPECT_EQ(file.path().filename().string().find("CrossProcessAutoCloseThread"), std::string::npos)
                << file.path();
    }
}

// A thread of the application holds the session's lock (LockSession) when main calls exit(): the closer
// gives up on the session at its deadline, or closes it once the lock is released meanwhile, which the
// closer's bar does not refuse.
TEST(ExitWhileTheApplicationHoldsTheSessionLock, EndsByExitWithinTheClosersDeadline) {
    constexpr int kRuns = 2;
    for (const char* scenario : {"lock-held", "lock-released"}) {
        for (int run = 0; run < kRuns; ++run) {
            const qxxlator::test::TempDirectory folder;
            const std::string sharedState = folder / "state";
            std::filesystem::create_directory(sharedState);
            const auto start = std::chrono::steady_clock::now();
            const qxtest::ChildOutcome outcome = qxtest::runChildProgram(
                {QX_EXIT_WHILE_BUSY, QX_PLUGIN_LIBRARY, sharedState, scenario}, std::chrono::seconds(60));
            ASSERT_TRUE(outcome.exitedCleanly())
                << scenario << " run " << run << ": " << howItEnded(outcome) << "\n"
                << outcome.errors;
            EXPECT_LT(outcome.ended - start, kExitDeadline + kExitSlack) << scenario << " run " << run;
        }
    }
}

// Main and three threads take and release the session's lock in turn, and all are joined before main calls
// exit(): nobody holds the lock then, and the closer has the session at once, however the turns fell. When
// one of the threads takes the lock once more and keeps it, the closer gives up on the session at its
// deadline and the process ends by itself.
TEST(ExitAfterTheLockWasTakenInTurns, EndsAtOnceWhenNobodyHoldsItAndByTheDeadlineWhenAThreadKeepsIt) {
#if defined(__SANITIZE_THREAD__)
    constexpr std::chrono::milliseconds kAtOnce = kExitSlack;
#else
    constexpr std::chrono::milliseconds kAtOnce = std::chrono::seconds(1);
#endif
    constexpr int kRuns = 4;
    for (int run = 0; run < kRuns; ++run)
        expectExitWithin("lock-loops", run, kAtOnce);
    for (int run = 0; run < kRuns; ++run)
        expectExitWithin("lock-loops-then-held", run, kExitDeadline + kExitSlack);
}

// A thread that holds nothing releases the lock another thread holds: refused at once, in its own error
// information, while the holder still holds the lock (the scenario ends with 8 otherwise).
TEST(UnlockByAThreadThatHoldsNothing, IsRefusedAtOnceWhileAnotherThreadHoldsTheLock) {
    const qxxlator::test::TempDirectory folder;
    const std::string sharedState = folder / "state";
    std::filesystem::create_directory(sharedState);
    const qxtest::ChildOutcome outcome = qxtest::runChildProgram(
        {QX_EXIT_WHILE_BUSY, QX_PLUGIN_LIBRARY, sharedState, "unlock-without-the-lock"},
        std::chrono::seconds(60));
    EXPECT_TRUE(outcome.exitedCleanly()) << howItEnded(outcome) << "\n" << outcome.errors;
}

// A child forked while threads of its parent are inside calls of the plug-in, or that holds a session closable
// from any process of a listed board, calls exit() at once: the calls, sessions and watchers it inherited
// are its parent's, so its exit waits for none of them and ends at once.
#if defined(__SANITIZE_THREAD__)
constexpr std::chrono::milliseconds kChildExitsAtOnce = kExitSlack;
#else
constexpr std::chrono::milliseconds kChildExitsAtOnce = std::chrono::seconds(1);
#endif

// The address sanitizer's allocator keeps no fork handlers: a child forked while its parent's threads
// allocate may wait for ever on a lock one of them held, and its leak check counts what it inherited.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kForkedChildrenExitReliably = false;
#else
constexpr bool kForkedChildrenExitReliably = true;
#endif
constexpr const char* kForkedChildrenUnreliable =
    "a child forked from a threaded process cannot exit reliably under AddressSanitizer";

// Runs a scenario whose children call exit() at once; how long the slowest child took.
std::chrono::nanoseconds slowestChildExit(const std::string& scenario) {
    const qxxlator::test::TempDirectory folder;
    const std::string sharedState = folder / "state";
    const std::string childExitTimeFile = folder / "child-exit-time";
    std::filesystem::create_directory(sharedState);
    const qxtest::ChildOutcome outcome = qxtest::runChildProgram(
        {QX_EXIT_WHILE_BUSY, QX_PLUGIN_LIBRARY, sharedState, scenario, childExitTimeFile},
        std::chrono::seconds(60));
    EXPECT_TRUE(outcome.exitedCleanly()) << scenario << ": " << howItEnded(outcome) << "\n" << outcome.errors;
    return readExitTime(childExitTimeFile).time_since_epoch();
}

class AForkedChildsExit : public ::testing::TestWithParam<const char*> {};

TEST_P(AForkedChildsExit, EndsAtOnceWhileTheParentsThreadsAreInsideCalls) {
    if (!kForkedChildrenExitReliably)
        GTEST_SKIP() << kForkedChildrenUnreliable;
    EXPECT_LT(slowestChildExit(std::string("fork:") + GetParam()), kChildExitsAtOnce);
}

// The parent's session keeps its auto-close objects, and its watcher closes it for another process's open.
TEST(AForkedChild, ExitsAtOnceAndLeavesItsParentsWatchedSessionAsItWas) {
    if (!kForkedChildrenExitReliably)
        GTEST_SKIP() << kForkedChildrenUnreliable;
    EXPECT_LT(slowestChildExit("fork-child-exits"), kChildExitsAtOnce);
}

const auto kEachKindOfCall =
    ::testing::Values("open-close", "open-sessions-query", "attribute-calls", "error-texts",
                      "calibration-open-close", "calibration-xml-writes");

std::string kindName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachKindOfCall, AForkedChildsExit, kEachKindOfCall, kindName);

INSTANTIATE_TEST_SUITE_P(EachKindOfCall, ExitWithCallsInFlight, kEachKindOfCall, kindName);

}  // namespace
