// The auto-close objects of a session between processes of several users: the members of the group to
// which a system install's state folder is given, and a user outside it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qxslid/autoClose/CrossProcessAutoCloseSharedObjects.h"
#include "tests/qxslid/PeerProcess.h"
#include "tests/qxslid/SharedStateFixture.h"

namespace qxslidtest {
namespace {

using namespace qxslid;

constexpr gid_t kInstallGroup = 64230;
constexpr uid_t kMember = 64231;
constexpr uid_t kOtherMember = 64232;
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr std::uint32_t kHandle = 7;

constexpr const char* kObjectNames[] = {"CrossProcessAutoCloseThreadSemaphore",
                                        "CrossProcessAutoCloseThreadReciprocalSemaphore",
                                        "CrossProcessAutoCloseThreadSharedMemory"};

struct AutoCloseAcrossUsersTest : SharedStateFixture {
    std::vector<std::string> planted;

    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the processes of this test run as other users, which only root can start";
        // A system install shared by a group, as the administrator lays it out.
        ASSERT_EQ(::chown(root.path().c_str(), 0, kInstallGroup), 0);
        ASSERT_EQ(::chmod(root.path().c_str(), 03770), 0);
    }
    ~AutoCloseAcrossUsersTest() override {
        std::error_code ignored;
        for (const std::string& path : planted)
            std::filesystem::remove_all(path, ignored);
    }

    std::unique_ptr<PeerProcess> startPeer(uid_t user, gid_t group, const char* umask) {
        return std::make_unique<PeerProcess>(
            QXSLID_AUTOCLOSE_PEER, std::vector<std::string>{root.path().string(), std::to_string(user),
                                                            std::to_string(group), umask});
    }
    // As the peer names itself in the session table.
    static SessionIdentity identityOf(PeerProcess& peer) {
        SessionIdentity identity;
        identity.sessionHandle = kHandle;
        std::istringstream answer(peer.ask("self"));
        std::string word;
        answer >> word >> identity.registeringProcess.processID >> identity.registeringProcess.startTime;
        identity.ownerProcess = identity.registeringProcess;
        return identity;
    }
    static std::string closeCommand(const SessionIdentity& identity) {
        return "close " + std::to_string(kHandle) + " " +
               std::to_string(identity.registeringProcess.processID) + " " +
               std::to_string(identity.registeringProcess.startTime);
    }
    static std::string objectName(const SessionIdentity& identity, const char* object) {
        qxerr::Status status;
        std::string name;
        makeCrossProcessObjectName(kSessionInformationBaseName, identity, object, name, status);
        return name;
    }
    // Every file of the session's objects, wherever it lies: the state folder or the system's folder of
    // named semaphores and shared memory.
    std::vector<std::filesystem::path> objectFiles(const SessionIdentity& identity) {
        const std::string suffix = objectName(identity, "").substr(sizeof kSessionInformationBaseName - 1);
        std::vector<std::filesystem::path> files;
        for (const std::string& folder :
             {driverFile("shm"), driverFile("lock"), driverFile("sem"), std::string("/dev/shm")}) {
            std::error_code missing;
            for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
                const std::string name = entry.path().filename().string();
                if (name.find(kSessionInformationBaseName) != std::string::npos &&
                    name.find(suffix) != std::string::npos)
                    files.push_back(entry.path());
            }
        }
        return files;
    }
};

// The names of a session's objects follow from its owner's process id and start time, which anyone can
// read. Before root's process watches its session, a user outside the group plants what it can under
// those names, in every spelling: in the system's folder of named semaphores and shared memory, and in
// the state folder. The watch starts all the same, and a close that a third process asks for reaches it.
TEST_F(AutoCloseAcrossUsersTest, AUserOutsideTheGroupCannotMakeAWatchFailByPlantingItsNames) {
    auto owner = startPeer(0, 0, "022");
    auto requester = startPeer(0, 0, "022");
    auto planter = startPeer(kNobody, kNoGroup, "000");
    const SessionIdentity identity = identityOf(*owner);
    for (const char* object : kObjectNames) {
        const std::string name = objectName(identity, object);
        const std::pair<const char*, std::string> plants[] = {
            {"directory", "/dev/shm/sem." + name},
            {"link", "/dev/shm/" + name},
            {"file", "/dev/shm/" + name + "SharedMemory"},
            {"semaphore", "/dev/shm/sem." + name + "Mutex"},
            {"fifo", driverFile("sem/" + name)},
            {"directory", driverFile("shm/" + name + "SharedMemory")},
            {"link", driverFile("lock/" + name + "Mutex")},
        };
        for (const auto& [kind, path] : plants) {
            planted.push_back(path);
            planter->ask(std::string("plant ") + kind + " " + path + " /dev/null");
        }
    }
    ASSERT_TRUE(std::filesystem::is_directory(planted.front())) << "nothing was planted";

    EXPECT_EQ(owner->ask("watch 7"), "status 0");
    EXPECT_EQ(requester->ask(closeCommand(identity)), "status 0");
    EXPECT_EQ(owner->expectLine(), "closed 7");
}

// Two members of the install's group, each with a umask that would admit nobody else: a close that one
// asks for reaches the session that the other watches, through the objects the other made, and every
// one of them has the folder's group and admits the group to read and write.
TEST_F(AutoCloseAcrossUsersTest, MembersOfTheGroupUseEachOthersObjects) {
    auto owner = startPeer(kMember, kInstallGroup, "077");
    auto requester = startPeer(kOtherMember, kInstallGroup, "077");
    const SessionIdentity identity = identityOf(*owner);
    ASSERT_EQ(owner->ask("watch 7"), "status 0");

    const std::vector<std::filesystem::path> files = objectFiles(identity);
    EXPECT_EQ(files.size(), 4u);
    for (const std::filesystem::path& file : files) {
        struct stat information {};
        ASSERT_EQ(::lstat(file.c_str(), &information), 0) << file;
        EXPECT_EQ(information.st_gid, kInstallGroup) << file;
        EXPECT_EQ(information.st_mode & 0777, 0660u) << file;
    }
    EXPECT_EQ(requester->ask(closeCommand(identity)), "status 0");
    EXPECT_EQ(owner->expectLine(), "closed 7");
}

}  // namespace
}  // namespace qxslidtest
