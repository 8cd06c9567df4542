// Process identities and the shared semaphores of the auto-close handshake.
#include "qxslid/processChecker/ProcessChecker.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qxslid/processChecker/CrossProcessSemaphore.h"
#include "qxslid/processChecker/ProcessLock.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/qxslid/SharedStateFixture.h"

extern char** environ;

namespace qxslidtest {
namespace {

using namespace qxslid;

// Lock files in a folder of the test's own: a test before it may have left no folder relocated, which a
// process not run as root cannot write.
struct ProcessCheckerTest : SharedStateFixture {};

TEST_F(ProcessCheckerTest, KnowsItsOwnProcessByIdAndStartTime) {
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

// The identity is written where other users read it, so it is made of nothing the program keeps secret: the
// bytes an exec renews (the seeds of the stack guard among them) are not in it, and an exec, which keeps the
// process, its number and its start tick, keeps its identity too.
TEST_F(ProcessCheckerTest, AProcessKeepsItsIdentityAcrossAnExec) {
    int identity[2];
    int commands[2];
    int answers[2];
    ASSERT_EQ(::pipe(identity), 0);
    ASSERT_EQ(::pipe(commands), 0);
    ASSERT_EQ(::pipe(answers), 0);
    const std::string folder = root.path().string();
    const pid_t child = ::fork();
    if (child == 0) {
        const ProcessInfo beforeExec = currentProcessInfo();
        (void)!::write(identity[1], &beforeExec, sizeof beforeExec);
        ::dup2(commands[0], STDIN_FILENO);
        ::dup2(answers[1], STDOUT_FILENO);
        ::execl(QXSLID_SESSION_PEER, QXSLID_SESSION_PEER, folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    ::close(answers[1]);
    ProcessInfo beforeExec;
    ASSERT_EQ(::read(identity[0], &beforeExec, sizeof beforeExec), static_cast<ssize_t>(sizeof beforeExec));
    const std::string command = "identity\nquit\n";
    ASSERT_EQ(::write(commands[1], command.data(), command.size()), static_cast<ssize_t>(command.size()));
    std::string answer;
    char byte = 0;
    while (::read(answers[0], &byte, 1) == 1 && byte != '\n')
        answer += byte;
    ::waitpid(child, nullptr, 0);
    for (const int end : {identity[0], identity[1], commands[0], commands[1], answers[0]})
        ::close(end);
    EXPECT_EQ(answer, "identity " + std::to_string(beforeExec.processID) + " " +
                          std::to_string(beforeExec.startTime));
}

// A command name with blanks and a parenthesis must neither shift the field nor make a live process
// look dead: the start time read is just after this process's own.
TEST_F(ProcessCheckerTest, ACommandNameWithBlanksDoesNotMoveTheStartTime) {
    qxxlator::test::TempDirectory directory;
    const std::string program = directory / "a b) c";
    ASSERT_EQ(::symlink("/bin/sleep", program.c_str()), 0);
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("10"), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    ProcessChecker checker;
    qxerr::Status status;
    const std::uint64_t own = readProcessStartTime(::getpid());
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
    EXPECT_FALSE(checker.isAlive(child, started, status))
        << "a process is judged by the lock it holds, never by its number: this one holds none";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(readProcessStartTime(child), 0u);
}

struct ProcessLockTest : SharedStateFixture {
    std::string lockFile(const ProcessInfo& process) const {
        return driverFile("lock/" + processLockName(process));
    }
};

// A process 1 of a pid namespace with a /proc of its own, forked (not exec'd) from this test: it tells its
// start tick there, then takes its process lock on each byte it reads and answers the code.
class ForkedProcessOne {
public:
    ForkedProcessOne() {
        if (::pipe(commands_) != 0 || ::pipe(answers_) != 0)
            return;
        maker_ = ::fork();
        if (maker_ == 0)
            makeTheNamespace();
        ::close(commands_[0]);
        ::close(answers_[1]);
    }
    ~ForkedProcessOne() {
        kill();
        ::close(commands_[1]);
        ::close(answers_[0]);
    }
    ForkedProcessOne(const ForkedProcessOne&) = delete;
    ForkedProcessOne& operator=(const ForkedProcessOne&) = delete;

    // 0 when the namespace could not be made.
    std::uint64_t startTick() {
        std::uint64_t tick = 0;
        return ::read(answers_[0], &tick, sizeof tick) == sizeof tick ? tick : 0;
    }
    std::int32_t holdProcessLock() {
        std::int32_t code = 1;
        (void)!::write(commands_[1], "h", 1);
        return ::read(answers_[0], &code, sizeof code) == sizeof code ? code : 1;
    }
    // The process 1 dies with its maker.
    void kill() {
        if (maker_ <= 0)
            return;
        ::kill(maker_, SIGKILL);
        ::waitpid(maker_, nullptr, 0);
        maker_ = -1;
    }

private:
    [[noreturn]] void makeTheNamespace() {
        if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(1);
        const pid_t one = ::fork();
        if (one == 0)
            serve();
        ::waitpid(one, nullptr, 0);
        ::_exit(0);
    }
    [[noreturn]] void serve() {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::mount("proc", "/proc", "proc", 0, nullptr) != 0)
            ::_exit(1);
        const std::uint64_t tick = readProcessStartTime(currentProcessInfo().processID);
        (void)!::write(answers_[1], &tick, sizeof tick);
        char command = 0;
        while (::read(commands_[0], &command, 1) == 1) {
            qxerr::Status status;
            qxslid::holdProcessLock(currentProcessInfo(), status);
            (void)!::write(answers_[1], &status.code, sizeof status.code);
        }
        ::_exit(0);
    }

    int commands_[2] = {-1, -1};
    int answers_[2] = {-1, -1};
    pid_t maker_ = -1;
};

// Two processes forked from one program, each process 1 of a pid namespace with a /proc of its own, started
// in one tick: one number and one start tick there, one program's bytes, and still two processes, each
// holding its own lock; and no refusal outlives the process it names.
TEST_F(ProcessLockTest, TwoForkedProcessOnesOfOneTickHoldLocksOfTheirOwn) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP()
        << "the thread sanitizer's run-time refuses a forked child that runs on in a threaded process";
#endif
    std::unique_ptr<ForkedProcessOne> first;
    std::unique_ptr<ForkedProcessOne> second;
    std::uint64_t firstTick = 0;
    std::uint64_t secondTick = 1;
    for (int attempt = 0; attempt < 100 && firstTick != secondTick; ++attempt) {
        first = std::make_unique<ForkedProcessOne>();
        second = std::make_unique<ForkedProcessOne>();
        firstTick = first->startTick();
        secondTick = second->startTick();
        if (firstTick == 0 || secondTick == 0)
            GTEST_SKIP() << "no pid and mount namespaces of our own here (not root?)";
    }
    ASSERT_EQ(firstTick, secondTick) << "never started in one tick";
    EXPECT_EQ(first->holdProcessLock(), 0);
    EXPECT_EQ(second->holdProcessLock(), 0) << "the second taken for another copy in the first";
    first->kill();
    // The first's process 1 ends with its maker, a moment after it.
    std::int32_t afterTheFirst = 1;
    for (int attempt = 0; attempt < 500 && afterTheFirst != 0; ++attempt) {
        afterTheFirst = second->holdProcessLock();
        if (afterTheFirst != 0)
            ::usleep(10000);
    }
    EXPECT_EQ(afterTheFirst, 0) << "once the first is gone";
}

// The file by whose lock this process is seen to run stays while it is held, is made again once another
// member removed it, and goes at a clean end; a file nobody holds is a gone process's, removed by a sweep
// with the temporary name such a process made it under, and a process without a file has ended.
TEST_F(ProcessLockTest, AHeldFileStaysAndOneNobodyHoldsIsAGoneProcesss) {
    qxerr::Status status;
    const ProcessInfo self = ProcessChecker().getCurrentProcessInfo(status);
    holdProcessLock(self, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    const ProcessInfo gone{self.processID, self.startTime + 1};
    ::close(::creat(lockFile(gone).c_str(), 0600));
    const std::string leftOver = lockFile(gone) + ".4242";
    ::close(::creat(leftOver.c_str(), 0600));
    EXPECT_EQ(processLockState(self), ProcessLockState::held);
    EXPECT_EQ(processLockState(gone), ProcessLockState::free);
    EXPECT_EQ(processLockState({self.processID, self.startTime + 2}), ProcessLockState::missing);

    removeProcessLocksOfGoneProcesses();
    EXPECT_FALSE(std::filesystem::exists(lockFile(gone)));
    EXPECT_FALSE(std::filesystem::exists(leftOver)) << "the name it was made under, left by a kill";
    EXPECT_TRUE(std::filesystem::exists(lockFile(self)));
    std::filesystem::remove(lockFile(self));
    holdProcessLock(self, status);
    EXPECT_TRUE(std::filesystem::exists(lockFile(self))) << "made again";
    removeOwnProcessLock();
    EXPECT_FALSE(std::filesystem::exists(lockFile(self)));
}

// The state folder outlives a reboot: a process of the next boot may have the number and start tick that a
// process of the last one had, whose lock file nobody holds now. It neither adopts that file nor is taken for
// that process, whose records then count as ended.
TEST_F(ProcessLockTest, AProcessOfTheNextBootWithALastBootProcesssNumberAndStartTickIsAnotherProcess) {
    const ProcessInfo self = currentProcessInfo();
    const ProcessInfo lastBoot{self.processID, readProcessStartTime(self.processID)};
    ASSERT_GT(lastBoot.startTime, 0u);
    qxerr::Status status;
    holdProcessLock(self, status);
    removeOwnProcessLock();
    ::close(::creat(lockFile(lastBoot).c_str(), 0600));
    holdProcessLock(self, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    EXPECT_NE(self, lastBoot);
    EXPECT_EQ(processLockState(lastBoot), ProcessLockState::free)
        << "the last boot's process counts as running";
    EXPECT_FALSE(processMayRun(lastBoot.processID, lastBoot.startTime));
    EXPECT_EQ(processLockState(self), ProcessLockState::held);
    removeOwnProcessLock();
}

// Whether the name leads to a file that no process holds the lock of, as another process sees it.
bool namedAndUnlocked(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_len = 1;
    const bool unlocked = ::fcntl(descriptor, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
    struct stat opened {};
    struct stat named {};
    const bool stillNamed = ::fstat(descriptor, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
                            opened.st_ino == named.st_ino;
    ::close(descriptor);
    return unlocked && stillNamed;
}

// A process makes its file and lets it go again and again while this one looks at its name: the name never
// leads to a file it does not hold, or this process would take a live owner for a gone one.
TEST_F(ProcessLockTest, TheNameOfAProcesssFileNeverLeadsToItUnlocked) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        qxerr::Status status;
        const ProcessInfo self = ProcessChecker().getCurrentProcessInfo(status);
        (void)!::write(ready[1], &self, sizeof self);
        for (int round = 0; round < 3000 && !status.isError(); ++round) {
            holdProcessLock(self, status);
            removeOwnProcessLock();
        }
        ::_exit(status.isError() ? 1 : 0);
    }
    ProcessInfo owner;
    ASSERT_EQ(::read(ready[0], &owner, sizeof owner), static_cast<ssize_t>(sizeof owner));
    const std::string path = lockFile(owner);
    int seenUnlocked = 0;
    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, WNOHANG) == 0)
        seenUnlocked += namedAndUnlocked(path) ? 1 : 0;
    EXPECT_EQ(seenUnlocked, 0);
    EXPECT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

struct CrossProcessSemaphoreTest : SharedStateFixture {
    std::string path(const char* name) const { return driverFile(std::string("sem/") + name); }
};

// Each handle of a name reaches the same count, which lasts while one of them is open.
TEST_F(CrossProcessSemaphoreTest, HandlesOfANameShareItsCountWhileOneIsOpen) {
    qxerr::Status status;
    {
        CrossProcessSemaphore owner("semaphore", ObjectCreation::createAnew, status);
        CrossProcessSemaphore other("semaphore", ObjectCreation::openExisting, status);
        ASSERT_EQ(status.code, 0) << status.detailText();
        owner.post();
        EXPECT_TRUE(other.timedWait(0, status));
        qxerr::Status empty;
        EXPECT_FALSE(owner.timedWait(0, empty));
        EXPECT_EQ(empty.code, -52007);
        other.post();
    }
    CrossProcessSemaphore reopened("semaphore", ObjectCreation::openExisting, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    qxerr::Status empty;
    EXPECT_FALSE(reopened.timedWait(0, empty));

    CrossProcessSemaphore::remove("semaphore");
    qxerr::Status missing;
    CrossProcessSemaphore gone("semaphore", ObjectCreation::openExisting, missing);
    EXPECT_EQ(missing.code, -52006);
    EXPECT_FALSE(std::filesystem::exists(path("semaphore")));
}

// Whatever is found under the name is refused, naming its file: by a maker anything, since it was to
// make the semaphore itself; by anyone a link, or what is not a FIFO of one name (a directory cannot be
// opened at all, as in the place of any shared file).
TEST_F(CrossProcessSemaphoreTest, WhatIsNotASemaphoreOfItsOwnIsRefused) {
    constexpr ObjectCreation kCreations[] = {ObjectCreation::openExisting, ObjectCreation::openOrCreate,
                                             ObjectCreation::createAnew};
    struct Planted {
        const char* what;
        void (*plant)(const std::string& path, const std::string& elsewhere);
        std::int32_t codes[std::size(kCreations)];
    };
    const Planted planted[] = {
        {"a FIFO",
         [](const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0600); },
         {0, 0, -52013}},
        {"a link to a FIFO",
         [](const std::string& path, const std::string& elsewhere) {
             ::mkfifo(elsewhere.c_str(), 0600);
             ::symlink(elsewhere.c_str(), path.c_str());
         },
         {-52013, -52013, -52013}},
        {"a second name of a FIFO",
         [](const std::string& path, const std::string& elsewhere) {
             ::mkfifo(elsewhere.c_str(), 0600);
             ::link(elsewhere.c_str(), path.c_str());
         },
         {-52013, -52013, -52013}},
        {"a regular file",
         [](const std::string& path, const std::string&) { ::close(::creat(path.c_str(), 0600)); },
         {-52013, -52013, -52013}},
        {"a directory",
         [](const std::string& path, const std::string&) { ::mkdir(path.c_str(), 0700); },
         {-52006, -52006, -52006}},
    };
    qxerr::Status made;
    const CrossProcessSemaphore makesTheFolder("first", ObjectCreation::createAnew, made);
    ASSERT_EQ(made.code, 0) << made.detailText();
    for (const Planted& object : planted) {
        object.plant(path("planted"), driverFile("elsewhere"));
        for (std::size_t i = 0; i < std::size(kCreations); ++i) {
            qxerr::Status status;
            CrossProcessSemaphore semaphore("planted", kCreations[i], status);
            EXPECT_EQ(status.code, object.codes[i]) << object.what << " " << i;
            EXPECT_EQ(std::string(status.detailText()).find(path("planted")) != std::string::npos,
                      object.codes[i] != 0)
                << object.what << " " << i << status.detailText();
        }
        std::filesystem::remove(path("planted"));
        std::filesystem::remove(driverFile("elsewhere"));
    }
}

}  // namespace
}  // namespace qxslidtest
