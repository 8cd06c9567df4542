// Sessions of two and more real processes meeting in the shared table.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qxslid/autoClose/CrossProcessAutoCloseSharedObjects.h"
#include "qxslid/processChecker/ProcessLock.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "tests/qxslid/PeerProcess.h"
#include "tests/qxslid/SharedStateFixture.h"
#include "tests/qxslid/TableDevice.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/StatusCodes.h"

namespace qxslidtest {
namespace {

using namespace qxslid;
using std::chrono::steady_clock;

int closesHere = 0;
std::int32_t countClose(std::uint32_t, CloseClaimInterface* claim) {
    if (!claimedOrOwn(claim))
        return -1;
    ++closesHere;
    return 0;
}

DeviceIdentifier device(std::uint32_t number) {
    return qxslidtest::tableDevice(number);
}

// Semaphores of sessions of other processes, beside those of the test: one of a process gone long ago
// whose id has come back, and one whose handle equals a live process's id.
struct ForeignSemaphores {
    std::vector<SessionIdentity> planted;

    explicit ForeignSemaphores(const ProcessInfo& live) {
        SessionIdentity recycled;
        recycled.sessionHandle = 1;
        recycled.registeringProcess = {live.processID, live.startTime + 1};
        SessionIdentity handleLikeId;
        handleLikeId.sessionHandle = static_cast<std::uint32_t>(live.processID);
        handleLikeId.registeringProcess = {1, 1};
        for (const SessionIdentity& identity : {recycled, handleLikeId}) {
            planted.push_back(identity);
            for (const char* object :
                 {"CrossProcessAutoCloseThreadSemaphore", "CrossProcessAutoCloseThreadReciprocalSemaphore"}) {
                qxerr::Status status;
                std::string name;
                makeCrossProcessObjectName(kSessionInformationBaseName, identity, object, name, status);
                CrossProcessSemaphore made(name.c_str(), ObjectCreation::openOrCreate, status);
                EXPECT_EQ(status.code, 0) << status.detailText();
            }
        }
    }
    ~ForeignSemaphores() {
        for (const SessionIdentity& identity : planted)
            removeCrossProcessAutoCloseObjects(kSessionInformationBaseName, identity);
    }
};

// This process's manager over the test's directory, with the peers' records in the same table.
struct CrossProcessSessionsTest : SharedStateFixture {
    std::unique_ptr<SessionInformationResources> resources = std::make_unique<SessionInformationResources>();

    ~CrossProcessSessionsTest() override { resources.reset(); }

    SessionInformationManager& manager() {
        qxerr::Status status;
        SessionInformationManager* found = getSessionInformationManager(*resources, status);
        EXPECT_NE(found, nullptr) << status.detailText();
        return *found;
    }
    std::unique_ptr<PeerProcess> startPeer() { return std::make_unique<PeerProcess>(root.path().string()); }

    SessionIdentity identityOf(PeerProcess& peer, std::uint32_t handle) {
        std::istringstream answer(peer.ask("identity"));
        std::string word;
        SessionIdentity identity;
        identity.sessionHandle = handle;
        answer >> word >> identity.ownerProcess.processID >> identity.ownerProcess.startTime;
        identity.registeringProcess = identity.ownerProcess;
        return identity;
    }
    // Records in the table, walked as a whole.
    std::size_t recordCount() {
        qxerr::Status status;
        SessionInformationManager& sessionManager = manager();
        LockGuard guard(sessionManager, status);
        std::size_t count = 0;
        for (std::uint32_t number = 0; number < 2; ++number) {
            std::vector<SessionInfoView> sessions;
            sessionManager.getSessions(guard, device(number), sessions, status);
            count += sessions.size();
        }
        EXPECT_EQ(status.code, 0) << status.detailText();
        return count;
    }
    // The auto-close objects (shared-memory and lock files, semaphores) registered by the processes, beside
    // those of processes long gone whose ids came back: a name counts when its registering process's id
    // and start time both match.
    std::size_t autoCloseObjectsOf(const std::vector<ProcessInfo>& processes) {
        std::vector<std::string> suffixes;
        for (const ProcessInfo& process : processes)
            suffixes.push_back(registeringSuffix(process));
        std::size_t count = 0;
        const auto countIn = [&](const std::string& folder, const std::string& prefix) {
            std::error_code missing;
            for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
                std::string name = entry.path().filename().string();
                if (name.rfind(prefix, 0) != 0 || name.find("CrossProcessAutoClose") == std::string::npos)
                    continue;
                for (const char* kind : {"SharedMemory", "Mutex"})
                    if (name.ends_with(kind))
                        name.resize(name.size() - std::strlen(kind));
                count += std::count_if(suffixes.begin(), suffixes.end(),
                                       [&](const std::string& suffix) { return name.ends_with(suffix); });
            }
        };
        countIn(driverFile("shm"), kSessionInformationBaseName);
        countIn(driverFile("lock"), kSessionInformationBaseName);
        countIn(driverFile("sem"), kSessionInformationBaseName);
        return count;
    }
    // The files by whose lock the processes are seen to run.
    std::size_t processLocksOf(const std::vector<ProcessInfo>& processes) {
        return std::count_if(processes.begin(), processes.end(), [&](const ProcessInfo& process) {
            return std::filesystem::exists(driverFile("lock/" + processLockName(process)));
        });
    }
    // "_<pid>_<start>", the end of the names of the objects the process registers.
    static std::string registeringSuffix(const ProcessInfo& process) {
        SessionIdentity identity;
        identity.registeringProcess = process;
        qxerr::Status status;
        std::string name;
        makeCrossProcessObjectName("", identity, "", name, status);
        return name.substr(name.find('_', 1));
    }
    // The next answer, past the reports of sessions that other processes closed meanwhile.
    static std::string answerBesideCloses(PeerProcess& peer) {
        std::string answer;
        do
            answer = peer.expectLine(std::chrono::seconds(60));
        while (answer.rfind("closed", 0) == 0);
        return answer;
    }
    bool reserve(std::uint64_t channels, std::int32_t priority, qxerr::Status& status) {
        SessionInformationManager& sessionManager = manager();
        LockGuard guard(sessionManager, status);
        sessionManager.setCloseFunction(guard, countClose, status);
        return sessionManager.reserveForCurrentProcess(guard, device(0), qxtest::kIviAlreadyInitialized,
                                                       kSessionOnChannels, channels, priority, status);
    }
};

// A child made by fork reaches nothing of its parent's access to the table (its manager, its auto-close
// watchers, its deferred removals): the holder it is given is one of its own, and so is its identity.
TEST_F(CrossProcessSessionsTest, AForkedChildIsGivenAHolderAndAnIdentityOfItsOwn) {
    SessionInformationResources* parents = &sessionInformationResources();
    const ProcessInfo parent = currentProcessInfo();
    EXPECT_TRUE(qxtest::answerInForkedChild([&] {
        return &sessionInformationResources() != parents && currentProcessInfo() != parent &&
               currentProcessInfo().startTime != 0;
    }));
    EXPECT_EQ(&sessionInformationResources(), parents);
}

TEST_F(CrossProcessSessionsTest, ALowerPriorityCannotTakeOverAnotherProcesssSession) {
    auto peer = startPeer();
    EXPECT_EQ(peer->ask("open 1 0 1 1 2"), "status 0");
    qxerr::Status status;
    EXPECT_FALSE(reserve(1, 0, status));
    EXPECT_EQ(status.code, qxtest::kIviAlreadyInitialized);
    EXPECT_EQ(peer->readLine(std::chrono::milliseconds(200)), "") << "the session must stay open";
    EXPECT_EQ(recordCount(), 1u);
}

TEST_F(CrossProcessSessionsTest, AnyProcessBehaviourClosesTheSessionOnceOnItsOwnersWatcherThread) {
    auto peer = startPeer();
    EXPECT_EQ(peer->ask("open 1 0 3 0 2"), "status 0");
    const SessionIdentity identity = identityOf(*peer, 1);

    qxerr::Status status;
    const bool reserved = reserve(2, 0, status);
    EXPECT_EQ(peer->expectLine(), "closed 1 watcher");
    if (status.code == -52007) {
        // The owner's watcher was not scheduled within its second on a busy machine; it closed later.
        qxerr::Status retry;
        EXPECT_TRUE(reserve(2, 0, retry)) << retry.detailText();
    } else {
        EXPECT_TRUE(reserved) << status.detailText();
        EXPECT_EQ(status.code, 0);
    }
    EXPECT_EQ(recordCount(), 0u);

    // The closed session's objects went with it: a later request finds nothing to signal, makes
    // nothing and waits for nothing.
    qxerr::Status again;
    const auto start = steady_clock::now();
    {
        CrossProcessAutoCloseSharedObjectsFactory objects(kSessionInformationBaseName, 4);
        CrossProcessAutoCloseThreadFactory watchers(kSessionInformationBaseName, objects);
        CrossProcessAutoCloseThreadSignallerFactory signallers(objects);
        MutexCrossProcess mutex("requesterMutex", again);
        AutoCloseManager requester(kSessionInformationBaseName, mutex, watchers, signallers);
        requester.closeSession(identity, kAutoCloseFromAnyProcess, again);
    }
    EXPECT_EQ(again.code, 0) << again.detailText();
    EXPECT_LT(steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(autoCloseObjectsOf({identity.registeringProcess}), 0u);
    EXPECT_EQ(peer->readLine(std::chrono::milliseconds(100)), "") << "closed only once";
    EXPECT_EQ(closesHere, 0);
}

// The state letter of a process (field 3 of /proc/<pid>/stat), or 0 once it is gone.
char processState(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string line{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? 0 : line[nameEnd + 2];
}

// Whether the process is a zombie whose threads have all ended: its first thread turns zombie while the
// others may still be ending, its files open.
bool isWholeZombie(pid_t process) {
    const auto tasks = std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task");
    return processState(process) == 'Z' &&
           std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)) == 1;
}

// Kills the peer and leaves it to be reaped later (its kill()), as a parent that has not called waitpid
// yet does: a zombie, which keeps its process number but no longer runs.
void killUnreaped(PeerProcess& peer) {
    ::kill(peer.pid(), SIGKILL);
    for (int tries = 0; tries < 1000 && !isWholeZombie(peer.pid()); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(isWholeZombie(peer.pid()));
}

// How a peer with a session open ends without closing it.
const struct PeerEnd {
    const char* what;
    void (*end)(PeerProcess& peer);
} kKilledPeerEnds[] = {
    {"killed and reaped", [](PeerProcess& peer) { peer.kill(); }},
    {"killed, not yet reaped", killUnreaped},
};

TEST_F(CrossProcessSessionsTest, AKilledOwnersRecordIsPurgedAndRefusesNothing) {
    for (const PeerEnd& ending : kKilledPeerEnds) {
        SCOPED_TRACE(ending.what);
        auto peer = startPeer();
        EXPECT_EQ(peer->ask("open 1 0 1 5 0"), "status 0");
        EXPECT_EQ(recordCount(), 1u);
        ending.end(*peer);

        qxerr::Status status;
        {
            SessionInformationManager& sessionManager = manager();
            LockGuard guard(sessionManager, status);
            EXPECT_FALSE(sessionManager.isDeviceInUse(guard, device(0), status));
        }
        EXPECT_EQ(recordCount(), 0u);
        EXPECT_TRUE(reserve(1, 0, status));
        EXPECT_EQ(status.code, 0);
    }
}

// A user sharing the table's folder shortens the table's file under two processes that use it: both
// refuse the damaged table, neither reads past the file's end.
TEST_F(CrossProcessSessionsTest, AShortenedTableIsRefusedAsDamagedByEveryProcess) {
    auto peer = startPeer();
    EXPECT_EQ(peer->ask("open 1 0 1 0 0"), "status 0");
    EXPECT_EQ(recordCount(), 1u);
    const std::string table =
        driverFile("shm/" + std::string(kSessionInformationBaseName) + "GrowableSharedMemoryContents4096");
    ASSERT_EQ(::truncate(table.c_str(), 0), 0);
    EXPECT_EQ(peer->ask("open 2 0 2 0 0"), "status " + std::to_string(qxtest::kIviValueNotSupported));
    qxerr::Status status;
    EXPECT_FALSE(reserve(1, 0, status));
    EXPECT_EQ(status.code, qxtest::kIviValueNotSupported);
}

// A member of the group rewrites a file of shm/ carelessly: shortened to nothing, then given its bytes
// back, as an editor or a copy over it does.
void rewriteCarelessly(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int out = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out < 0)
        return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    (void)!::write(out, bytes.data(), bytes.size());
    ::close(out);
}

std::vector<std::filesystem::path> filesIn(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
        files.push_back(entry.path());
    return files;
}

// "exit <code>", "signal <number>", or "running" for a peer that had to be killed.
std::string howItEnded(int waitStatus) {
    if (waitStatus < 0)
        return "running";
    return WIFEXITED(waitStatus) ? "exit " + std::to_string(WEXITSTATUS(waitStatus))
                                 : "signal " + std::to_string(WTERMSIG(waitStatus));
}

// Keeps rewriting every file of a folder carelessly on a thread of its own, until destroyed.
class CarelessMember {
public:
    explicit CarelessMember(std::string folder)
        : thread_([this, folder] {
              while (!done_)
                  for (const auto& file : filesIn(folder))
                      rewriteCarelessly(file);
          }) {}
    ~CarelessMember() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

const std::string kDamaged = "status " + std::to_string(qxtest::kIviValueNotSupported);

// A reader holds the table's lock over its records while another member shortens the table's file: what
// it reads is what it walked, and the next use of the table, in any process, finds it damaged.
TEST_F(CrossProcessSessionsTest, ARecordBeingReadOutlivesTheShorteningOfItsFile) {
    auto owner = startPeer();
    EXPECT_EQ(owner->ask("open 1 0 1 0 0"), "status 0");
    auto reader = startPeer();
    EXPECT_EQ(reader->ask("view 0"), "viewing 1 0");
    const std::string table =
        driverFile("shm/" + std::string(kSessionInformationBaseName) + "GrowableSharedMemoryContents4096");
    ASSERT_EQ(::truncate(table.c_str(), 0), 0);
    EXPECT_EQ(reader->ask("go"), "names PXI1Slot2 ");
    EXPECT_EQ(reader->ask("open 2 1 1 0 0"), kDamaged);
    EXPECT_EQ(owner->ask("open 2 1 1 0 0"), kDamaged);
    EXPECT_EQ(howItEnded(reader->quit(std::chrono::seconds(10))), "exit 0");
}

// The region of a watched session, zeroed or shortened by another member, no longer tells its watcher
// to stop; its owner still stops it and ends at once.
TEST_F(CrossProcessSessionsTest, AnOwnerEndsAtOnceWhateverBecameOfItsWatchersRegion) {
    const struct {
        const char* what;
        void (*damage)(const std::string& region);
    } damages[] = {
        {"word zeroed",
         [](const std::string& region) {
             const std::uint32_t zero = 0;
             std::fstream(region, std::ios::in | std::ios::out | std::ios::binary)
                 .write(reinterpret_cast<const char*>(&zero), sizeof zero);
         }},
        {"file shortened", [](const std::string& region) { (void)!::truncate(region.c_str(), 0); }},
    };
    for (const auto& damage : damages) {
        auto peer = startPeer();
        EXPECT_EQ(peer->ask("open 1 0 1 0 2"), "status 0");
        const SessionIdentity identity = identityOf(*peer, 1);
        std::string region;
        qxerr::Status named;
        makeCrossProcessObjectName(kSessionInformationBaseName, identity,
                                   "CrossProcessAutoCloseThreadSharedMemory", region, named);
        damage.damage(driverFile("shm/" + region + "SharedMemory"));
        const auto start = steady_clock::now();
        EXPECT_EQ(howItEnded(peer->quit(std::chrono::seconds(5))), "exit 0") << damage.what;
        EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(3)) << damage.what;
    }
}

// A group install: six processes of the group open, close and walk sessions, each with a session
// watched for other processes, while another member keeps rewriting every file of shm/ carelessly, and
// at last shortens them all. No process dies of a signal, a damaged table is 0xBFFA0013 and nothing
// else, and every process ends soon after it is told to.
TEST_F(CrossProcessSessionsTest, SixProcessesOutliveAMemberShorteningTheirFiles) {
    constexpr int kPeers = 6;
    ASSERT_EQ(::chmod(root.path().c_str(), 03770), 0);
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (int i = 0; i < kPeers; ++i) {
        peers.push_back(startPeer());
        EXPECT_EQ(peers.back()->ask("open 100 0 " + std::to_string(1u << i) + " 0 2"), "status 0");
    }
    const std::set<std::string> expected = {"0", std::to_string(qxtest::kIviAlreadyInitialized), "-52007",
                                            std::to_string(qxtest::kIviValueNotSupported)};
    int metDamage = 0;
    {
        const CarelessMember member(driverFile("shm"));
        for (int i = 0; i < kPeers; ++i)
            peers[i]->send("churn " + std::to_string(2000 + i) + " 60");
        for (int i = 0; i < kPeers; ++i) {
            const std::string answer = answerBesideCloses(*peers[i]);
            EXPECT_EQ(answer.rfind("churn ", 0), 0u) << "peer " << i << " answered '" << answer << "'";
            std::istringstream codes(answer.substr(std::min<std::size_t>(answer.size(), 6)));
            for (std::string code; std::getline(codes, code, ',');) {
                EXPECT_TRUE(expected.count(code)) << "peer " << i << " met " << code;
                metDamage += code == std::to_string(qxtest::kIviValueNotSupported);
            }
        }
    }
    EXPECT_GT(metDamage, 0) << "the member's rewrites reached no process";
    // At last every file is shortened to nothing and lengthened back: what was written is gone.
    for (const auto& file : filesIn(driverFile("shm"))) {
        const auto length = std::filesystem::file_size(file);
        (void)!::truncate(file.c_str(), 0);
        (void)!::truncate(file.c_str(), static_cast<off_t>(length));
    }
    const auto start = steady_clock::now();
    for (int i = 0; i < kPeers; ++i)
        EXPECT_EQ(howItEnded(peers[i]->quit(std::chrono::seconds(20))), "exit 0") << "peer " << i;
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(10));
}

// The last user of the table is killed with a session open from any process: the next process to use
// the table starts it empty, and removes the objects that only the dropped record named.
// Two copies of the session-table code in one process, each loaded from a path of its own with statics of
// its own, as two copies of the driver would be: the first that uses the table keeps it, and the second is
// refused before it could take the first's records for stale ones of its own.
TEST_F(CrossProcessSessionsTest, ASecondCopyInAProcessIsRefusedAndLeavesTheFirstCopysRecords) {
    using Open = std::int32_t (*)(std::uint32_t, std::uint32_t);
    std::vector<Open> copies;
    for (const char* name : {"first.so", "second.so"}) {
        const std::string path = root / name;
        std::filesystem::copy_file(QXSLID_TABLE_COPY, path);
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        copies.push_back(reinterpret_cast<Open>(::dlsym(library, "tableCopyOpen")));
        ASSERT_NE(copies.back(), nullptr);
    }
    EXPECT_EQ(copies[0](1, 0), 0);
    EXPECT_EQ(copies[1](2, 1), qxtest::kIviFunctionNotSupported);
    EXPECT_EQ(copies[0](3, 1), 0) << "the first copy goes on using the table";
    auto peer = startPeer();
    const std::string inUse = "status " + std::to_string(qxtest::kIviAlreadyInitialized);
    EXPECT_EQ(peer->ask("open 4 0 1 0 1"), inUse) << "the first copy's sessions stay";
    EXPECT_EQ(peer->ask("open 5 1 1 0 1"), inUse);
}

TEST_F(CrossProcessSessionsTest, ATableStartedEmptyTakesTheObjectsOfKilledSessionsAlong) {
    for (const PeerEnd& ending : kKilledPeerEnds) {
        SCOPED_TRACE(ending.what);
        auto victim = startPeer();
        EXPECT_EQ(victim->ask("open 1 0 1 0 2"), "status 0");
        const ProcessInfo killed = identityOf(*victim, 1).registeringProcess;
        EXPECT_EQ(autoCloseObjectsOf({killed}), 4u);
        EXPECT_EQ(processLocksOf({killed}), 1u);
        ending.end(*victim);
        auto next = startPeer();
        EXPECT_EQ(next->ask("open 1 0 1 0 0"), "status 0");
        EXPECT_EQ(autoCloseObjectsOf({killed}), 0u);
        EXPECT_EQ(processLocksOf({killed}), 0u);
        EXPECT_EQ(processLocksOf({identityOf(*next, 1).registeringProcess}), 1u) << "a live process's stays";
    }
}

// Cycles of eight processes, each with a session open from any process; two of each cycle are killed,
// before the others end (whose scans purge their records) or after them (the next cycle finds a table
// nobody uses). Once a process has used the table after the last cycle, none of their objects is left.
TEST_F(CrossProcessSessionsTest, CyclesWithKilledProcessesLeaveNoObjects) {
    constexpr int kCycles = 4;
    constexpr int kPeers = 8;
    constexpr int kVictims = 2;
    std::vector<ProcessInfo> processes;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        std::vector<std::unique_ptr<PeerProcess>> peers;
        for (int i = 0; i < kPeers; ++i) {
            peers.push_back(startPeer());
            processes.push_back(identityOf(*peers.back(), 0).registeringProcess);
            EXPECT_EQ(peers.back()->ask("open 1 0 " + std::to_string(1u << i) + " 0 2"), "status 0");
        }
        const bool killFirst = cycle % 2 == 0;
        for (int i = 0; i < kVictims && killFirst; ++i)
            peers[i]->kill();
        for (int i = kVictims; i < kPeers; ++i)
            peers[i].reset();
        for (int i = 0; i < kVictims && !killFirst; ++i)
            peers[i]->kill();
    }
    auto last = startPeer();
    EXPECT_EQ(last->ask("open 1 0 1 0 0"), "status 0");
    EXPECT_EQ(autoCloseObjectsOf(processes), 0u);
}

// Eight processes open and close sessions on two boards at once; two are killed while they hold the
// table's lock with sessions open. Every process checks after each step, under the lock, that its own
// open sessions have exactly one record each; at the end only the dead processes' records were left,
// and they are purged with their auto-close objects.
TEST_F(CrossProcessSessionsTest, EightProcessesKeepTheTableConsistent) {
    constexpr int kPeers = 8;
    constexpr int kVictims = 2;
    std::vector<std::unique_ptr<PeerProcess>> peers;
    std::vector<ProcessInfo> processes;
    for (int i = 0; i < kPeers; ++i) {
        peers.push_back(startPeer());
        processes.push_back(identityOf(*peers.back(), 0).registeringProcess);
    }
    for (int i = 0; i < kPeers; ++i) {
        const bool victim = i < kVictims;
        peers[i]->send("stress " + std::to_string(1000 + i) + (victim ? " 10 1" : " 30 0"));
    }
    for (int i = 0; i < kVictims; ++i) {
        EXPECT_EQ(answerBesideCloses(*peers[i]), "stress 0 -");
        peers[i]->send("hold");
        EXPECT_EQ(answerBesideCloses(*peers[i]), "held");
        peers[i]->kill();
    }
    for (int i = kVictims; i < kPeers; ++i)
        EXPECT_EQ(answerBesideCloses(*peers[i]), "stress 0 -") << "peer " << i;
    EXPECT_EQ(recordCount(), 0u);
    // The survivors may all have finished before the victims died: a scan of each board meets the dead
    // processes' records.
    {
        qxerr::Status scan;
        SessionInformationManager& sessionManager = manager();
        LockGuard guard(sessionManager, scan);
        for (std::uint32_t number = 0; number < 2; ++number)
            EXPECT_FALSE(sessionManager.isDeviceInUse(guard, device(number), scan));
        EXPECT_EQ(scan.code, 0) << scan.detailText();
    }
    // Every session is closed or its process dead and purged: none of their objects is left.
    const ForeignSemaphores foreign(processes[kVictims]);
    EXPECT_EQ(autoCloseObjectsOf(processes), 0u);
    qxerr::Status status;
    EXPECT_TRUE(reserve(~std::uint64_t{0}, 0, status));
    peers.clear();
}

// A member stops while it holds the table's lock. Building the table in a process that never had it and
// a lock of the table built already each give up within the table's wait (1 s here) with -52007 naming
// the table and its lock file; once the member goes on, the table is built and locked as ever.
TEST_F(CrossProcessSessionsTest, TheTableHeldByAStoppedMemberIsRefusedWithinItsWaitNamingItsLockFile) {
    qxfiles::testing::setLockWait(std::chrono::seconds(1));
    auto holder = startPeer();
    EXPECT_EQ(holder->ask("hold"), "held");
    ::kill(holder->pid(), SIGSTOP);
    const auto expectRefused = [](const qxerr::Status& status) {
        const std::string detail = status.detailText();
        EXPECT_EQ(status.code, -52007);
        EXPECT_NE(detail.find("held by another process"), std::string::npos) << detail;
        EXPECT_NE(detail.find(std::string("lock/") + kSessionInformationBaseName + "Mutex"),
                  std::string::npos)
            << detail;
    };
    auto start = steady_clock::now();
    qxerr::Status building;
    EXPECT_EQ(getSessionInformationManager(*resources, building), nullptr);
    expectRefused(building);
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
    ::kill(holder->pid(), SIGCONT);
    EXPECT_EQ(holder->ask("release"), "released");
    EXPECT_EQ(recordCount(), 0u) << "built once the member let go";

    EXPECT_EQ(holder->ask("hold"), "held");
    ::kill(holder->pid(), SIGSTOP);
    start = steady_clock::now();
    qxerr::Status locking;
    EXPECT_FALSE(reserve(1, 0, locking));
    expectRefused(locking);
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
    ::kill(holder->pid(), SIGCONT);
    qxfiles::testing::setLockWait(qxfiles::kLockWait);
    holder->quit(std::chrono::seconds(10));
    qxerr::Status status;
    EXPECT_TRUE(reserve(1, 0, status)) << status.detailText();
}

// A member holds the auto-close manager's lock for as long as it likes. Every other process's call that
// needs that lock gives up within the wait (1 s here) and leaves nothing, and none keeps the table from
// the calls that do not need it: an AnyProcess open is refused and leaves no record, a SameProcess open
// and the list go on, a close of an AnyProcess session ends, and a process with a watched session ends
// by its exit deadline.
TEST_F(CrossProcessSessionsTest, TheAutoCloseLockHeldByAMemberKeepsNoOtherProcessPastTheWait) {
    auto member = startPeer();
    EXPECT_EQ(member->ask("wait 1000"), "waiting");
    EXPECT_EQ(member->ask("open 1 0 1 0 2"), "status 0") << "a session watched for closes from any process";
    auto holder = startPeer();
    EXPECT_EQ(holder->ask(std::string("lock ") + kSessionInformationBaseName + "AutoCloseManagerMutex"),
              "locked 0");

    const auto start = steady_clock::now();
    EXPECT_EQ(member->ask("open 2 1 1 0 2"), "status -52007");
    EXPECT_EQ(member->ask("open 3 1 2 0 1"), "status 0");
    EXPECT_EQ(recordCount(), 2u) << "the refused open left no record";
    EXPECT_EQ(member->ask("close 1"), "closed 1 caller");
    const std::string closed = member->expectLine();
    EXPECT_TRUE(closed == "status 0" || closed == "status -52007") << closed;
    const int ended = member->quit(std::chrono::seconds(15));
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "wait status " << ended;
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(15));

    EXPECT_EQ(holder->ask("unlock"), "unlocked");
    holder->quit(std::chrono::seconds(10));
    EXPECT_EQ(recordCount(), 0u);
}

// The lock file of the region of a session watched for closes from any process.
std::string regionLockName(const SessionIdentity& identity) {
    std::string name;
    qxerr::Status status;
    makeCrossProcessObjectName(kSessionInformationBaseName, identity,
                               "CrossProcessAutoCloseThreadSharedMemory", name, status);
    return name + "Mutex";
}

// A member holds the region lock of a session watched for closes from any process, so that its process's
// exit waits for it until the exit's deadline (5 s) while it stops the watcher. Meanwhile another
// process's open of a watched session, which needs the auto-close manager's lock, goes on at once.
TEST_F(CrossProcessSessionsTest, AnExitStuckOnAWatchersRegionHoldsUpNoOtherProcesssOpen) {
    auto exiting = startPeer();
    EXPECT_EQ(exiting->ask("open 1 0 1 0 2"), "status 0");
    auto other = startPeer();
    EXPECT_EQ(other->ask("open 2 1 1 0 0"), "status 0") << "the other process has its table";
    auto holder = startPeer();
    EXPECT_EQ(holder->ask("lock " + regionLockName(identityOf(*exiting, 1))), "locked 0");

    exiting->send("quit");
    EXPECT_EQ(exiting->expectLine(), "bye");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = steady_clock::now();
    EXPECT_EQ(other->ask("open 3 1 2 0 2"), "status 0");
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(2));
    const int ended = exiting->quit(std::chrono::seconds(15));
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "wait status " << ended;
    EXPECT_EQ(holder->ask("unlock"), "unlocked");
}

// A group install (README, "Shared state"): users of the group, each a peer of its own. A user who
// cannotSeeOthers runs where /proc shows a user only their own processes (hidepid), as in many containers.
struct SessionsAcrossUsersTest : CrossProcessSessionsTest {
    static constexpr gid_t kInstallGroup = 64230;

    void SetUp() override {
        if (::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0 ||
            ::access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP()
                << "the peers run as other users and with a /proc of their own, which only root can set up";
        ASSERT_EQ(::chown(root.path().c_str(), 0, kInstallGroup), 0);
        ASSERT_EQ(::chmod(root.path().c_str(), 03770), 0);
    }
    std::unique_ptr<PeerProcess> startAs(uid_t user, const std::string& command,
                                         bool cannotSeeOthers = false) {
        const std::string asUser = "exec setpriv --reuid=" + std::to_string(user) +
                                   " --regid=" + std::to_string(kInstallGroup) + " --clear-groups " + command;
        return std::make_unique<PeerProcess>(
            "/usr/bin/unshare",
            std::vector<std::string>{
                "--mount", "--propagation", "private", "/bin/sh", "-c",
                cannotSeeOthers ? "mount -t proc -o hidepid=2 proc /proc && " + asUser : asUser});
    }
    std::unique_ptr<PeerProcess> startPeerAs(uid_t user, bool cannotSeeOthers = false) {
        return startAs(user, peerCommand(), cannotSeeOthers);
    }
    // A peer that is process 1 of a pid namespace of its own with the /proc of that namespace, as a member
    // starts it without privileges (in a user namespace of its own); it dies with the process started.
    std::unique_ptr<PeerProcess> startInPidNamespaceAs(uid_t user) {
        return startAs(user, "unshare -Urpf --kill-child --mount-proc " + peerCommand());
    }
    std::string peerCommand() const { return std::string(QXSLID_SESSION_PEER) + " " + root.path().string(); }
};

// Whether the peer's open of board 0 succeeds within the time; it is asked again until then.
bool opensWithin(PeerProcess& peer, std::chrono::seconds limit) {
    const auto deadline = steady_clock::now() + limit;
    while (peer.ask("open 1 0 1 0 1") != "status 0") {
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Members whose processes run in pid namespaces of their own, as containers run them, where a process
// number names another process or none: an owner in either namespace keeps its board from a process of
// the other, and from this process, while it lives, and gives it up once it has ended.
TEST_F(SessionsAcrossUsersTest, AnOwnerInAnotherPidNamespaceKeepsItsBoardWhileItLives) {
    const std::string inUse = "status " + std::to_string(qxtest::kIviAlreadyInitialized);
    for (const bool ownerInNamespace : {true, false}) {
        SCOPED_TRACE(ownerInNamespace ? "the owner in a namespace of its own" : "the other in one");
        auto owner = ownerInNamespace ? startInPidNamespaceAs(64231) : startPeerAs(64231);
        auto other = ownerInNamespace ? startPeerAs(64232) : startInPidNamespaceAs(64232);
        ASSERT_EQ(owner->ask("open 1 0 1 0 1"), "status 0");
        EXPECT_EQ(other->ask("open 1 0 1 0 1"), inUse);
        EXPECT_EQ(recordCount(), 1u) << "the owner's record stays";
        qxerr::Status status;
        EXPECT_FALSE(reserve(1, 0, status));
        owner->kill();
        EXPECT_TRUE(opensWithin(*other, std::chrono::seconds(5))) << "once its owner has ended";
        EXPECT_EQ(other->ask("close 1"), "closed 1 caller");
        EXPECT_EQ(other->expectLine(), "status 0");
    }
}

// One user opens a session on a board; a member of the group holds that session's region file and is
// stopped there; a second user, who cannot see the first user's process, opens the same board. A process
// not seen is not a process gone: the second open closes the first session through its watcher where that
// session allows it (any process), and is refused while its owner lives where it does not (same process).
// The board is never given to two owners, and is the second user's once the first session was closed or
// its owner died.
TEST_F(SessionsAcrossUsersTest, ABoardIsNeverGivenToASecondOwnerWhileTheFirstLives) {
    const std::string inUse = "status " + std::to_string(qxtest::kIviAlreadyInitialized);
    auto second = startPeerAs(64232, true);
    for (const char* ownerBehaviour : {"2", "1"}) {
        SCOPED_TRACE(std::string("owner's auto-close behaviour ") + ownerBehaviour);
        auto owner = startPeerAs(64231);
        ASSERT_EQ(owner->ask(std::string("open 1 0 1 0 ") + ownerBehaviour), "status 0");
        std::unique_ptr<PeerProcess> member;
        if (ownerBehaviour == std::string("2")) {
            const std::string region = driverFile("shm/" + regionLockName(identityOf(*owner, 1)));
            member =
                startAs(64233, "flock -s " + region.substr(0, region.size() - 5) + "SharedMemory sleep 60");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::kill(member->pid(), SIGSTOP);
            EXPECT_EQ(second->ask("open 1 0 1 0 0"), "status 0");
            EXPECT_EQ(owner->expectLine(std::chrono::seconds(2)), "closed 1 watcher")
                << "the first session was closed before the board changed hands";
        } else {
            EXPECT_EQ(second->ask("open 1 0 1 0 0"), inUse);
            EXPECT_EQ(owner->readLine(std::chrono::milliseconds(200)), "") << "the first session stays open";
            EXPECT_EQ(owner->ask("close 1"), "closed 1 caller");
            EXPECT_EQ(owner->expectLine(), "status 0");
            EXPECT_EQ(second->ask("open 1 0 1 0 0"), "status 0") << "once the first session was closed";
            EXPECT_EQ(second->ask("close 1"), "closed 1 caller");
            EXPECT_EQ(second->expectLine(), "status 0");
            EXPECT_EQ(owner->ask("open 2 0 1 0 1"), "status 0");
            EXPECT_EQ(second->ask("open 1 0 1 0 0"), inUse);
            owner->kill();
            EXPECT_EQ(second->ask("open 1 0 1 0 0"), "status 0") << "once its owner died";
        }
        EXPECT_EQ(second->ask("close 1"), "closed 1 caller");
        EXPECT_EQ(second->expectLine(), "status 0");
        if (member)
            member->kill();
    }
}

// The bytes one read(2) family call after another have taken from files, as the kernel counts them for a
// process.
std::uint64_t bytesRead(pid_t process) {
    std::ifstream io("/proc/" + std::to_string(process) + "/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// A member writes the size word of the table's region, which names the contents file every member
// reads. A word no table of sessions needs (2 GiB, none, not a power of two, just past the largest
// table) is a damaged table for every process, a member and one joining alike, and nothing is made from
// it. The largest table's word is followed, and a lock still reads only what the records take.
TEST_F(CrossProcessSessionsTest, ASizeWordNoTableNeedsIsDamagedForEveryProcessAndMakesNothing) {
    auto member = startPeer();
    EXPECT_EQ(member->ask("open 1 0 1 0 0"), "status 0");
    EXPECT_EQ(recordCount(), 1u);
    const std::string base = std::string("shm/") + kSessionInformationBaseName;
    const std::string sizeFile = driverFile(base + "GrowableSharedMemorySize");
    const auto writeSizeWord = [&](std::uint32_t word) {
        std::fstream file(sizeFile, std::ios::in | std::ios::out | std::ios::binary);
        file.write(reinterpret_cast<const char*>(&word), sizeof word);
    };
    const std::uint32_t largest = SessionInformationTable::kLargestSize;
    for (const std::uint32_t word : {0x80000000u, 0u, 0x3000u, largest + 1, largest * 2}) {
        writeSizeWord(word);
        EXPECT_EQ(member->ask("open 2 1 1 0 0"), kDamaged) << word;
        EXPECT_EQ(startPeer()->ask("open 3 1 1 0 0"),
                  "error " + std::to_string(qxtest::kIviValueNotSupported))
            << word;
        qxerr::Status status;
        EXPECT_FALSE(reserve(1, 0, status)) << word;
        EXPECT_EQ(status.code, qxtest::kIviValueNotSupported) << word;
    }
    for (const auto& file : filesIn(driverFile("shm"))) {
        const std::string name = file.filename().string();
        EXPECT_TRUE(name.find("Contents") == std::string::npos ||
                    name == std::string(kSessionInformationBaseName) + "GrowableSharedMemoryContents4096")
            << name;
    }

    writeSizeWord(largest);
    EXPECT_EQ(member->ask("open 4 1 1 0 0"), "status 0");
    const std::uint64_t before = bytesRead(member->pid());
    EXPECT_EQ(member->ask("open 5 1 2 0 0"), "status 0");
    EXPECT_LT(bytesRead(member->pid()) - before, largest / 16) << "a lock read the whole contents";
    EXPECT_EQ(std::filesystem::file_size(
                  driverFile(base + "GrowableSharedMemoryContents" + std::to_string(largest))),
              largest);
}

}  // namespace
}  // namespace qxslidtest
