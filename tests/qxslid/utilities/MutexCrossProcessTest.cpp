// The cross-process mutex and the shared-state directories it lives in.
#include "qxslid/utilities/MutexCrossProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/qxsysq/FileSystem.h"
#include "qxslid/utilities/SharedStateDirectory.h"
#include "tests/qxslid/SharedStateFixture.h"

namespace qxslidtest {
namespace {

using namespace qxslid;
using namespace std::chrono_literals;

struct MutexCrossProcessTest : SharedStateFixture {
    // Whether another open file description could take the lock file's flock now.
    bool fileLockFree(const char* name) {
        const int descriptor = ::open(driverFile(std::string("lock/") + name).c_str(), O_RDONLY | O_CLOEXEC);
        const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        ::close(descriptor);
        return free;
    }
};

TEST_F(MutexCrossProcessTest, NestedLocksHoldTheFileLockUntilTheLastUnlock) {
    qxerr::Status status;
    MutexCrossProcess mutex("nested", status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    mutex.unlock();
    EXPECT_FALSE(mutex.isLocked());
    mutex.lock(status);
    mutex.lock(status);
    EXPECT_TRUE(mutex.isLocked());
    EXPECT_FALSE(fileLockFree("nested"));
    mutex.unlock();
    EXPECT_FALSE(fileLockFree("nested"));
    mutex.unlock();
    EXPECT_TRUE(fileLockFree("nested"));
    EXPECT_FALSE(mutex.isLocked());
}

// A thread whose lock was refused may still unlock on its way out: the holder keeps the mutex.
TEST_F(MutexCrossProcessTest, AnUnlockByAThreadThatDoesNotHoldItLeavesTheHolderHoldingIt) {
    qxerr::Status status;
    MutexCrossProcess mutex("stray", status);
    mutex.lock(status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    std::thread([&] { mutex.unlock(); }).join();
    EXPECT_TRUE(mutex.isLocked());
    EXPECT_FALSE(fileLockFree("stray"));
    mutex.unlock();
    EXPECT_FALSE(mutex.isLocked());
    EXPECT_TRUE(fileLockFree("stray"));
}

TEST_F(MutexCrossProcessTest, ASecondThreadWaitsForTheLastUnlock) {
    qxerr::Status status;
    MutexCrossProcess mutex("threads", status);
    mutex.lock(status);
    std::atomic<bool> entered{false};
    std::thread other([&] {
        qxerr::Status own;
        LockGuard guard(mutex, own);
        entered = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(entered);
    mutex.unlock();
    other.join();
    EXPECT_TRUE(entered);
}

// A wait with a deadline gives up there, holding nothing, whether the holder is another open of the lock
// file (as another process) or another thread of this process; once the holder lets go it is had.
TEST_F(MutexCrossProcessTest, AWaitWithADeadlineEndsThereWithATimeOutAndHoldsNothing) {
    qxerr::Status status;
    MutexCrossProcess waiter("deadline", status);
    MutexCrossProcess elsewhere("deadline", status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    for (const bool sameObject : {false, true}) {
        MutexCrossProcess& holder = sameObject ? waiter : elsewhere;
        std::promise<void> release;
        std::promise<void> held;
        std::thread holding([&] {
            qxerr::Status own;
            LockGuard guard(holder, own);
            held.set_value();
            release.get_future().wait();
        });
        held.get_future().wait();
        qxerr::Status timedOut;
        LockGuard late(waiter, timedOut, std::chrono::steady_clock::now() + 100ms);
        EXPECT_EQ(timedOut.code, -52007) << sameObject;
        EXPECT_FALSE(late.taken());
        EXPECT_FALSE(waiter.heldByCallingThread());
        release.set_value();
        holding.join();
        qxerr::Status inTime;
        LockGuard again(waiter, inTime, std::chrono::steady_clock::now() + 5s);
        EXPECT_EQ(inTime.code, 0) << sameObject;
        EXPECT_FALSE(fileLockFree("deadline"));
    }
}

// A child made by fork holds no reference to its parent's lock, whatever it does next: once the parent's
// description goes while it holds the lock, the lock is free though the child lives on; and a lock of the
// child's through the object it inherited is refused, as the object holds nothing there.
TEST_F(MutexCrossProcessTest, AForkedChildHoldsNothingOfTheMutexItInherited) {
    qxerr::Status status;
    auto mutex = std::make_unique<MutexCrossProcess>("forked", status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    mutex->lock(status);
    int answered[2];
    ASSERT_EQ(::pipe(answered), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        qxerr::Status own;
        mutex->lock(own);
        const char answer = own.isError() ? 0 : 1;
        (void)!::write(answered[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 1;
    ASSERT_EQ(::read(answered[0], &answer, 1), 1);
    EXPECT_EQ(answer, 0) << "the child's lock through its parent's object was taken";
    // As a parent killed while it holds the lock: its description goes without an unlock.
    mutex.reset();
    EXPECT_TRUE(fileLockFree("forked")) << "the sleeping child keeps the parent's lock";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(answered[0]);
    ::close(answered[1]);
}

// Files and directories admit whom their parent admits, whatever the umask: the owner alone in a
// private tree; the group, with the setgid and sticky bits, in a tree an administrator gave a group.
TEST_F(MutexCrossProcessTest, ModesFollowTheSharedStateDirectoryWhateverTheUmask) {
    struct Case {
        mode_t root;
        mode_t file;
        mode_t directory;
    };
    for (const Case& c : {Case{0755, 0600, 0750}, Case{03770, 0660, 03770}}) {
        const std::string tree = root / ("tree" + std::to_string(c.root));
        ASSERT_EQ(::mkdir(tree.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(tree.c_str(), c.root), 0);
        pointSharedStateAt(tree);
        const mode_t previous = ::umask(077);
        qxerr::Status status;
        { MutexCrossProcess mutex("modes", status); }
        ::umask(previous);
        ASSERT_EQ(status.code, 0) << status.detailText();
        struct stat file {};
        ASSERT_EQ(::stat((tree + "/qx-fgen/lock/modes").c_str(), &file), 0);
        EXPECT_EQ(file.st_mode & 07777, c.file) << std::oct << c.root;
        for (const char* directory : {"/qx-fgen", "/qx-fgen/lock"}) {
            struct stat information {};
            ASSERT_EQ(::stat((tree + directory).c_str(), &information), 0);
            EXPECT_EQ(information.st_mode & 07777, c.directory) << directory << " in " << std::oct << c.root;
        }
    }
}

TEST_F(MutexCrossProcessTest, AnUnopenableLockFileReportsItsPathAndErrno) {
    root.write("plain", "not a directory");
    pointSharedStateAt(root / "plain");
    qxerr::Status status;
    MutexCrossProcess mutex("missing", status);
    EXPECT_EQ(status.code, -52006);
    const std::string detail = status.detailText();
    EXPECT_NE(detail.find("qxapalerr_resourceNotFound"), std::string::npos) << detail;
    EXPECT_NE(detail.find("kSidlInvalidFileHandle"), std::string::npos) << detail;
    EXPECT_NE(detail.find(root / "plain/qx-fgen/lock/missing"), std::string::npos) << detail;
    EXPECT_NE(detail.find("\"kSidlUsageTypeErrno\",\"value\":20"), std::string::npos) << detail;
    mutex.lock(status);
    EXPECT_FALSE(mutex.isLocked());
}

// A user outside the group of a group install cannot make lock/ in the group's folder: the open of the lock
// file reports that refusal, not the absence of the folder that follows from it.
TEST_F(MutexCrossProcessTest, AnOutsiderWhoCannotMakeTheLockFolderIsToldPermissionDenied) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming another user takes root";
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(driverFile("").c_str(), 0755), 0);
    const std::string output = root / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = QXSLID_LOCK_AS_OUTSIDER;
    std::string folder = root.path().string();
    char* argv[] = {program.data(), folder.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::ifstream written(output);
    const std::string detail{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_NE(detail.find("kSidlInvalidFileHandle"), std::string::npos) << detail;
    EXPECT_NE(detail.find(driverFile("lock/outsider")), std::string::npos) << detail;
    EXPECT_NE(detail.find(R"("kSidlUsageTypeErrno","value":13)"), std::string::npos) << detail;
    EXPECT_NE(detail.find(R"("api":"errno","code":13,"string":"Permission denied")"), std::string::npos)
        << detail;
    EXPECT_FALSE(std::filesystem::exists(driverFile("lock")));
}

// A lock whose flock fails leaves the process-local mutex free: another thread is not blocked for ever.
TEST_F(MutexCrossProcessTest, AFailedFileLockReleasesTheLocalMutex) {
    qxerr::Status status;
    MutexCrossProcess mutex("failing", status);
    int descriptor = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == driverFile("lock/failing"))
            descriptor = std::stoi(entry.path().filename().string());
    }
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    qxerr::Status failed;
    mutex.lock(failed);
    EXPECT_EQ(failed.code, -52008);
    EXPECT_FALSE(mutex.isLocked());

    const int reopened = ::open(driverFile("lock/failing").c_str(), O_RDONLY | O_CLOEXEC);
    if (reopened != descriptor) {
        ASSERT_EQ(::dup2(reopened, descriptor), descriptor);
        ::close(reopened);
    }
    auto other = std::async(std::launch::async, [&] {
        qxerr::Status own;
        LockGuard guard(mutex, own);
        return own.code;
    });
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready) << "the local mutex stayed held";
    EXPECT_EQ(other.get(), 0);
}

// A fake maker of one directory over a set of existing paths, as qxsysq::makeDirectory answers.
std::vector<std::string> made;
std::vector<std::string> existing;
void makeOne(const char* path, qxerr::Status& status, bool* existed) {
    const std::string text = path;
    if (std::find(existing.begin(), existing.end(), text) != existing.end()) {
        if (existed)
            *existed = true;
        return;
    }
    const std::string parent = text.substr(0, text.rfind('/'));
    if (std::find(existing.begin(), existing.end(), parent) == existing.end()) {
        qxerr::Status::setCode(status, -52006);
        return;
    }
    made.push_back(text);
    existing.push_back(text);
}

TEST(SharedStateDirectoryTest, MakesMissingAncestorsOutermostFirst) {
    existing = {"/state"};
    made.clear();
    qxerr::Status status;
    bool existed = true;
    makeDirectories("/state/qx-fgen/shm", makeOne, status, &existed);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(made, (std::vector<std::string>{"/state/qx-fgen", "/state/qx-fgen/shm"}));
    EXPECT_FALSE(existed);
    made.clear();
    makeDirectories("/state/qx-fgen/shm", makeOne, status, &existed);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(existed);
    existing = {};
    makeDirectories("nowhere/a", makeOne, status);
    EXPECT_EQ(status.code, -52006);
}

TEST_F(MutexCrossProcessTest, APlainFileInTheWayIsReportedOnlyByMakeDirectories) {
    root.write("qx-fgen/shm", "in the way");
    qxerr::Status status;
    qxhtl::BasicString path;
    sharedStateSubdirectory("shm", path, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(std::string(path.c_str()), driverFile("shm"));
    makeDirectories(path.c_str(), qxsysq::makeDirectory, status);
    EXPECT_EQ(status.code, -52013);
}

}  // namespace
}  // namespace qxslidtest
