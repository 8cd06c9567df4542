// Process identities and the named semaphores of the auto-close handshake.
#include "qxslid/processChecker/ProcessChecker.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "qxslid/processChecker/CrossProcessSemaphore.h"
#include "tests/foundation/qxxlator/TempDirectory.h"

extern char** environ;

namespace qxslidtest {
namespace {

using namespace qxslid;

TEST(ProcessCheckerTest, KnowsItsOwnProcessByIdAndStartTime) {
    ProcessChecker checker;
    qxerr::Status status;
    const ProcessInfo self = checker.getCurrentProcessInfo(status);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(self.processID, ::getpid());
    EXPECT_GT(self.startTime, 0u);
    EXPECT_TRUE(checker.isAlive(self.processID, self.startTime, status));
    EXPECT_FALSE(checker.isAlive(self.processID, self.startTime + 1, status));
    EXPECT_FALSE(checker.isAlive(0, 0, status));
    EXPECT_FALSE(checker.isAlive(-1, self.startTime, status));
    EXPECT_FALSE(checker.isAlive(1, 0, status)) << "init started at tick 0 only on paper";
    qxerr::Status failed;
    qxerr::Status::setCode(failed, -1);
    EXPECT_TRUE(checker.isAlive(0, 0, failed));
    EXPECT_EQ(checker.getCurrentProcessInfo(failed), ProcessInfo{});
}

// A command name with blanks and a parenthesis must neither shift the field nor make a live process
// look dead: the start time read is just after this process's own.
TEST(ProcessCheckerTest, ACommandNameWithBlanksDoesNotMoveTheStartTime) {
    qxxlator::test::TempDirectory directory;
    const std::string program = directory / "a b) c";
    ASSERT_EQ(::symlink("/bin/sleep", program.c_str()), 0);
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("10"), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    ProcessChecker checker;
    qxerr::Status status;
    const std::uint64_t own = checker.getCurrentProcessInfo(status).startTime;
    std::uint64_t started = 0;
    std::string name;
    for (int tries = 0; tries < 200 && name.find("a b) c") == std::string::npos; ++tries) {
        ::usleep(5000);
        std::FILE* comm = std::fopen(("/proc/" + std::to_string(child) + "/comm").c_str(), "r");
        char text[64] = {};
        if (comm && std::fgets(text, sizeof text, comm))
            name = text;
        if (comm)
            std::fclose(comm);
    }
    started = readProcessStartTime(child);
    EXPECT_NE(name.find("a b) c"), std::string::npos);
    EXPECT_GE(started, own);
    EXPECT_LT(started - own, 3600u * static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK)));
    EXPECT_TRUE(checker.isAlive(child, started, status));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(checker.isAlive(child, started, status));
    EXPECT_EQ(readProcessStartTime(child), 0u);
}

TEST(CrossProcessSemaphoreTest, APostIsKeptForTheNextWaiterOfTheName) {
    const std::string name = "qxslidTestSemaphore" + std::to_string(::getpid());
    qxerr::Status status;
    {
        CrossProcessSemaphore poster(name.c_str(),
                                     qxVelmarQXFgenPlugin::nQXAPAL000::tSemaphore::kOpenOrCreate, status);
        ASSERT_EQ(status.code, 0) << status.detailText();
        qxerr::Status empty;
        EXPECT_FALSE(poster.timedWait(0, empty));
        EXPECT_EQ(empty.code, -52007);
        poster.post();
    }
    CrossProcessSemaphore waiter(name.c_str(), qxVelmarQXFgenPlugin::nQXAPAL000::tSemaphore::kOpenOrCreate,
                                 status);
    EXPECT_TRUE(waiter.timedWait(0, status));
    EXPECT_EQ(status.code, 0);
    ::sem_unlink(("/" + name).c_str());
}

}  // namespace
}  // namespace qxslidtest
