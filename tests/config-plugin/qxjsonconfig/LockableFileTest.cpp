// The configuration file while other processes replace it, hold its lock or are killed while they save
// it. Single-threaded: the children are forked.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config-plugin/qxafa/FileLock.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"
#include "tests/config-plugin/support/DamagedStores.h"
#include "tests/support/RaisedException.h"

namespace qxjsonconfig {
namespace {

using namespace std::chrono_literals;
using qxtest::StoreFixture;

// Runs `work` in a child process and answers how the child ended (as waitpid gives it).
template <class Work>
int statusOfChild(Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 1;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

bool exitedCleanly(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One transaction that adds simulated entries of the tokens and saves.
void addEntries(StoreFixture& store, const std::vector<std::string>& tokens) {
    store.open([&](Configuration& configuration) {
        for (const std::string& token : tokens)
            configuration.data().addDeviceEntry(token, qxjsonlh::createObject(), qxjsonlh::createObject());
        configuration.save();
    });
}

bool holds(const std::string& text, const std::string& token) {
    return text.find('"' + token + '"') != std::string::npos;
}

// Editors, backups and restores save a file as a copy renamed into place.
TEST(LockableFileProcesses, SavesAfterAnotherProcessReplacedTheFileReachTheFileThatBearsTheName) {
    StoreFixture store;
    addEntries(store, {"first"});
    const std::filesystem::path path = store.configPath();
    const int replaced = statusOfChild([&] {
        std::filesystem::copy_file(path, path.string() + ".copy");
        std::filesystem::rename(path.string() + ".copy", path);
        return 0;
    });
    ASSERT_TRUE(exitedCleanly(replaced));

    addEntries(store, {"second"});
    const std::string text = store.fileText();
    EXPECT_TRUE(holds(text, "first")) << text;
    EXPECT_TRUE(holds(text, "second")) << "the save went to a file without a name";
}

// The child's writes past half the new contents end it with SIGKILL in the middle of its save.
TEST(LockableFileProcesses, AProcessKilledDuringASaveLeavesTheFileAsItWas) {
    StoreFixture store;
    std::vector<std::string> tokens;
    for (int entry = 0; entry < 300; ++entry)
        tokens.push_back("simulated-" + std::to_string(entry));
    addEntries(store, tokens);
    const std::string before = store.fileText();

    const int saved = statusOfChild([&] {
        ::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
        const rlimit limit{before.size() / 2, before.size() / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LockableFile file(store.configPath().string(), true);
        const std::unique_ptr<DeviceIteratorInterface> iterator(store.factory().create());
        Configuration configuration(file, *iterator, store.chain());
        configuration.data().removeDeviceEntry("simulated-0");
        configuration.save();
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(saved)) << "the save was not interrupted";
    EXPECT_EQ(WTERMSIG(saved), SIGKILL);

    EXPECT_TRUE(store.fileText() == before) << "the file holds parts of two saves";
    addEntries(store, {"after"});
    EXPECT_TRUE(holds(store.fileText(), "simulated-0"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store.configPath().parent_path()))
        if (entry.path().filename().string().starts_with(store.configPath().filename().string()))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"qxfgen6634.config", "qxfgen6634.config.lock"}))
        << "no temporary file outlives its process";
}

// A child that holds the store's lock (on the lock file, and on the store as older versions took it)
// until it is killed, or for a few seconds at most.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& store) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        child_ = ::fork();
        if (child_ == 0) {
            for (const std::string& path : {store.string(), store.string() + ".lock"}) {
                const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (descriptor < 0 || ::flock(descriptor, LOCK_EX) != 0)
                    ::_exit(1);
            }
            (void)!::write(ready[1], "x", 1);
            ::sleep(3);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the holder took the locks";
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    void release() {
        if (child_ <= 0)
            return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
};

TEST(LockableFileProcesses, ALockHeldByAnotherProcessIsWaitedForTheBoundAtMostAndNamed) {
    StoreFixture store;
    addEntries(store, {"kept"});
    qxfiles::testing::setLockWait(200ms);
    LockHolder holder(store.configPath());

    const qxtest::Raised refused = qxtest::raisedBy([&] { addEntries(store, {"refused"}); });
    EXPECT_EQ(refused.code, -52007);
    EXPECT_NE(refused.detail.find(store.configPath().string() + ".lock"), std::string::npos)
        << refused.detail;
    EXPECT_NE(refused.detail.find("held by another process"), std::string::npos) << refused.detail;

    holder.release();
    addEntries(store, {"later"});
    qxfiles::testing::setLockWait(qxfiles::kLockWait);
    const std::string text = store.fileText();
    EXPECT_TRUE(holds(text, "kept") && holds(text, "later") && !holds(text, "refused")) << text;
}

// Another user may read and lock the file but not write its folder: the save is refused as denied, naming the
// folder, and the file stays as it was.
TEST(LockableFileProcesses, ASaveIntoAFolderTheProcessMayNotWriteIsRefusedAsDeniedNamingTheFolder) {
    constexpr uid_t kNobody = 65534;
    StoreFixture store;
    addEntries(store, {"kept"});
    const std::filesystem::path path = store.configPath();
    const std::filesystem::path folder = path.parent_path();
    // Root writes every folder, so it saves as another user; any other user saves as itself, into a folder
    // it took the write right of away.
    const bool root = ::geteuid() == 0;
    using std::filesystem::perms;
    std::filesystem::permissions(folder, (root ? perms::owner_all : perms::owner_read | perms::owner_exec) |
                                             perms::group_read | perms::group_exec | perms::others_read |
                                             perms::others_exec);
    for (const std::string& file : {path.string(), path.string() + ".lock"})
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0) << file;
    const std::string before = store.fileText();

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const int ended = statusOfChild([&] {
        ::close(report[0]);
        if (root &&
            (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0))
            return 2;
        const qxtest::Raised refused = qxtest::raisedBy([&] {
            LockableFile file(path.string(), false);
            file.lock();
            file.write(before.data(), before.data() + before.size());
        });
        const std::string answer = std::to_string(refused.code) + "\n" + refused.detail;
        return ::write(report[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()) ? 0
                                                                                                       : 3;
    });
    ::close(report[1]);
    std::string answer;
    char block[4096];
    for (ssize_t count; (count = ::read(report[0], block, sizeof block)) > 0;)
        answer.append(block, static_cast<std::size_t>(count));
    ::close(report[0]);
    std::filesystem::permissions(folder, perms::owner_all, std::filesystem::perm_options::add);
    ASSERT_TRUE(exitedCleanly(ended)) << ended;

    EXPECT_EQ(answer.substr(0, answer.find('\n')), "-52026") << answer;
    EXPECT_NE(answer.find("folder cannot be written"), std::string::npos) << answer;
    EXPECT_NE(answer.find('"' + folder.string() + '"'), std::string::npos) << answer;
    EXPECT_EQ(store.fileText(), before);
}

// Every refusal says what is wrong and names the file; nothing is written over what was found.
TEST(LockableFile, EachDamagedStoreIsRefusedWithASentenceNamingTheFile) {
    for (const qxtest::DamagedStore& row : qxtest::kDamagedStores) {
        SCOPED_TRACE(row.name);
        StoreFixture store;
        if (!row.damage(store.configPath())) {
            qxtest::repairStore(store.configPath());
            continue;
        }
        const std::filesystem::file_status found = std::filesystem::symlink_status(store.configPath());
        const std::string before = std::filesystem::is_regular_file(found) ? store.fileText() : std::string();
        const qxtest::Raised refused = qxtest::raisedBy([&] { store.open(); });
        EXPECT_TRUE(refused.raised);
        EXPECT_NE(refused.detail.find(store.configPath().string()), std::string::npos) << refused.detail;
        EXPECT_NE(refused.detail.find("\"comment\""), std::string::npos) << refused.detail;
        EXPECT_EQ(std::filesystem::symlink_status(store.configPath()).type(), found.type());
        if (std::filesystem::is_regular_file(found) && qxtest::stillReachable(store.configPath())) {
            EXPECT_EQ(store.fileText(), before);
        }
        qxtest::repairStore(store.configPath());
    }
}

}  // namespace
}  // namespace qxjsonconfig
