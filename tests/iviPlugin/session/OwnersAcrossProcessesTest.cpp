// Who owns a listed board when processes fork, are killed, or run in pid namespaces of their own: each
// application is a program of its own (forked-owner, exit-while-the-table-is-held).
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/qxslid/PeerProcess.h"
#include "tests/support/StatusCodes.h"

namespace {

using qxslidtest::PeerProcess;

const std::string kInUse = "open " + std::to_string(qxtest::kIviAlreadyInitialized);

struct OwnersAcrossProcessesTest : ::testing::Test {
    qxxlator::test::TempDirectory sharedState;

    std::string folder() const { return sharedState.path().string(); }
};

// A parent with a session forks, and both open, hold and close one other board again and again: a lock
// the child took through a description it inherited would be its parent's, and both would own the board.
TEST_F(OwnersAcrossProcessesTest, AParentAndItsForkedChildNeverHoldOneBoardAtOnce) {
    PeerProcess owner(QX_FORKED_OWNER, {folder()});
    std::istringstream answer(owner.ask("race 2000"));
    std::string word;
    int overlaps = -1;
    int opens = 0;
    int otherCode = -1;
    answer >> word >> overlaps >> opens >> otherCode;
    EXPECT_EQ(word, "race");
    EXPECT_EQ(overlaps, 0) << "times both held the board, in " << opens << " opens";
    EXPECT_GT(opens, 0);
    EXPECT_EQ(otherCode, 0) << "a code other than success and the board in use";
}

// A forked child killed while it holds the session table's lock, as it does inside an open, leaves the
// table to the other processes at once, though its parent lives on and never touches the driver again.
TEST_F(OwnersAcrossProcessesTest, AForkedChildKilledInsideAnOpenKeepsNoOtherProcessOut) {
    PeerProcess owner(QX_FORKED_OWNER, {folder()});
    ASSERT_EQ(owner.ask("kill-child"), "killed");
    PeerProcess other(QX_EXIT_WHILE_THE_TABLE_IS_HELD, {folder()});
    EXPECT_EQ(other.ask("open PXI1Slot4"), "open 0") << "a free board, past the table's lock";
    EXPECT_EQ(other.ask("close"), "close 0");
}

// An application killed while it holds the session table's lock, whose forked helper never calls the driver
// and lives on: the helper holds nothing of its parent's, so another process takes the table at once, and the
// dead application's board with it.
TEST_F(OwnersAcrossProcessesTest, AKilledApplicationsForkedHelperKeepsNoBoardLocked) {
    PeerProcess owner(QX_FORKED_OWNER, {folder()});
    std::istringstream answer(owner.ask("helper-and-hold"));
    std::string word;
    pid_t helper = -1;
    answer >> word >> helper;
    ASSERT_EQ(word, "holding");
    ASSERT_GT(helper, 0);
    owner.kill();
    PeerProcess other(QX_EXIT_WHILE_THE_TABLE_IS_HELD, {folder()});
    EXPECT_EQ(other.ask("open PXI1Slot4"), "open 0") << "a free board, past the table's lock";
    EXPECT_EQ(other.ask("close"), "close 0");
    EXPECT_EQ(other.ask("open PXI1Slot2"), "open 0") << "the killed application's board";
    EXPECT_EQ(other.ask("close"), "close 0");
    ::kill(helper, SIGKILL);
}

// A child forked while threads of its parent are inside opens, calls and closes of other sessions: its
// call on the parent's session is refused as an unknown handle, every time, and a session of its own
// opens and works. Under the address sanitizer its run-time's allocator locks may hold the child, which
// then need not answer (ForkedOwner.cpp); an answer must still be the refusal and a working session.
TEST_F(OwnersAcrossProcessesTest, AChildForkedAmidCallsRefusesItsParentsSessionAndOpensItsOwn) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer's own run-time can keep a child of a threaded parent waiting";
#endif
    constexpr int kRounds = 10;
    PeerProcess owner(QX_FORKED_OWNER, {folder()});
    owner.send("threaded-fork " + std::to_string(kRounds));
    std::istringstream answer(owner.expectLine(std::chrono::seconds(900)));
    std::string word;
    int ownAnswered = 0;
    std::string unexpected;
    answer >> word >> ownAnswered >> unexpected;
    EXPECT_EQ(word, "threaded-fork");
    EXPECT_EQ(unexpected, "-") << "the first answer other than a refused inherited call and a working open, "
                               << ownAnswered << " of " << kRounds << " children's own sessions answered";
}

// Processes each started in a user and pid namespace of its own that keep the machine's /proc are process
// 1 there both: each is still its own process to the session table, and a board stays with its owner.
TEST_F(OwnersAcrossProcessesTest, ProcessesInPidNamespacesWithoutAProcOfTheirOwnAreOwnersOfTheirOwn) {
    if (::access("/usr/bin/unshare", X_OK) != 0)
        GTEST_SKIP() << "no unshare";
    const auto inNamespace = [&] {
        return std::make_unique<PeerProcess>(
            "/usr/bin/unshare",
            std::vector<std::string>{"-Urpf", "--kill-child", QX_EXIT_WHILE_THE_TABLE_IS_HELD, folder()});
    };
    auto first = inNamespace();
    auto second = inNamespace();
    ASSERT_EQ(first->ask("open"), "open 0");
    EXPECT_EQ(second->ask("open"), kInUse);
    EXPECT_EQ(first->ask("open PXI1Slot3"), "open 0") << "the owner's table works on";
    EXPECT_EQ(second->ask("open PXI1Slot3"), kInUse);
    EXPECT_EQ(first->ask("close"), "close 0");
    EXPECT_EQ(second->ask("open PXI1Slot3"), "open 0") << "once its owner closed it";
}

}  // namespace

namespace {

// Two processes, each process 1 of a pid namespace with a /proc of its own, started again until /proc shows
// both with one start tick: they have one number and one start there, and are still two owners. The one killed
// gives its board up though the other lives on.
TEST_F(OwnersAcrossProcessesTest, TwoProcessOnesOfOwnProcsStartedInOneTickAreTwoOwners) {
    if (::access("/usr/bin/unshare", X_OK) != 0)
        GTEST_SKIP() << "no unshare";
    // Each waits for a line before it starts its namespace, so that both start at one moment.
    const auto waitingToStart = [&] {
        return std::make_unique<PeerProcess>(
            "/bin/sh", std::vector<std::string>{"-c",
                                                "read start && exec /usr/bin/unshare -Urpf --mount-proc "
                                                "--kill-child \"$0\" \"$1\"",
                                                QX_EXIT_WHILE_THE_TABLE_IS_HELD, folder()});
    };
    std::unique_ptr<PeerProcess> first;
    std::unique_ptr<PeerProcess> second;
    std::string firstSelf;
    std::string secondSelf;
    for (int attempt = 0; attempt < 100 && (firstSelf.empty() || firstSelf != secondSelf); ++attempt) {
        first = waitingToStart();
        second = waitingToStart();
        first->send("start");
        second->send("start");
        first->send("self");
        second->send("self");
        firstSelf = first->readLine(std::chrono::seconds(20));
        secondSelf = second->readLine(std::chrono::seconds(20));
        if (firstSelf.empty() || secondSelf.empty())
            GTEST_SKIP() << "no user and pid namespaces with a /proc of their own here";
    }
    ASSERT_EQ(firstSelf, secondSelf) << "never started in one tick";
    ASSERT_EQ(firstSelf.rfind("self 1 ", 0), 0u) << firstSelf;
    ASSERT_EQ(first->ask("open PXI1Slot2"), "open 0");
    EXPECT_EQ(second->ask("open PXI1Slot3"), "open 0") << "the second's own board";
    EXPECT_EQ(second->ask("open PXI1Slot2"), kInUse);
    first->kill();
    std::string answer;
    for (int round = 0; round < 200 && answer != "open 0"; ++round) {
        answer = second->ask("open PXI1Slot2");
        if (answer != "open 0")
            ::usleep(20000);
    }
    EXPECT_EQ(answer, "open 0") << "once its owner was killed";
}

}  // namespace
