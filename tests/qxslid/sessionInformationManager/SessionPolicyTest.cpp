// The coexistence and auto-close rules of the session-information manager, with processes played by a
// fake process checker over one real table.
#include "qxslid/sessionInformationManager/SessionInformationManager.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "qxslid/SessionBehaviors.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "qxslid/sharedMemory/GrowableSharedMemory.h"
#include "tests/qxslid/SharedStateFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxslidtest {
namespace {

using namespace qxslid;

constexpr ProcessInfo kA{11, 1};
constexpr ProcessInfo kB{22, 2};
constexpr ProcessInfo kDead{33, 3};

// Answers the manager's questions about processes from plain members, so one test process can play
// several. A test switches the caller by assigning current.
struct FakeChecker : ProcessCheckerInterface {
    ProcessInfo current = kA;
    std::set<std::int64_t> dead{kDead.processID};
    bool isAlive(std::int64_t id, std::uint64_t, qxerr::Status& status) override {
        // An error already in the status counts as alive, so an earlier failure cannot make a
        // record look abandoned. IDs of zero or less count as dead, and the second argument is
        // ignored.
        return status.isError() || (id > 0 && !dead.count(id));
    }
    int getCurrentProcessId() override { return static_cast<int>(current.processID); }
    ProcessInfo getCurrentProcessInfo(qxerr::Status&) override { return current; }
    void holdLockOfCurrentProcess(qxerr::Status&) override {}
};

// Stands in for the closing of sessions: it notes the handle asked for and then runs onClose,
// where a test plays what the session's owner would do. Nothing is removed from the table unless
// onClose does it.
struct RecordingAutoClose : AutoCloseManagerInterface {
    std::vector<std::uint32_t> closed;
    std::function<void(std::uint32_t)> onClose = [](std::uint32_t) {};
    void setCloseFunction(CloseFunction, qxerr::Status&) override {}
    void startWatching(const SessionIdentity&, qxerr::Status&) override {}
    void stopWatching(const SessionIdentity&, qxerr::Status&, LockDeadline) override {}
    void closeSession(const SessionIdentity& identity, std::int32_t, qxerr::Status& status) override {
        // Requests to close a session of another process take the same path, so closed lists both
        // kinds in the order they were made.
        closeSessionInProcess(identity, status);
    }
    std::int32_t closeSessionInProcess(const SessionIdentity& identity, qxerr::Status&) override {
        closed.push_back(identity.sessionHandle);
        onClose(identity.sessionHandle);
        return 0;
    }
    void removeSharedObjects(const SessionIdentity& identity) override {
        removed.push_back(identity.sessionHandle);
    }
    std::vector<std::uint32_t> removed;
};

DeviceIdentifier board(std::uint32_t number) {
    DeviceIdentifier id;
    id.data1 = number;
    return id;
}

// The manager is built on the fake checker, the recording closer and the real table, which are
// declared first so that they exist before it and outlive it. The guard locks the table through
// the manager for the whole test, except while a reservation lets it go to close sessions.
struct SessionPolicyTest : SharedStateFixture {
    qxerr::Status status;
    FakeChecker checker;
    RecordingAutoClose autoClose;
    SessionInformationTable table{
        std::make_unique<GrowableSharedMemory>("policy", SessionInformationTable::kRegionContents, status),
        status};
    SessionInformationManager manager{autoClose, checker, table};
    LockGuard guard{manager, status};

    // A session of `process` (owner and registering process) on board 0.
    void add(ProcessInfo process, std::uint32_t handle, std::uint64_t channels,
             std::int32_t autoCloseBehavior, std::int32_t priority = 0,
             std::int32_t kind = kSessionOnChannels, std::int32_t coexistence = 0,
             std::uint32_t deviceNumber = 0) {
        const ProcessInfo current = checker.current;
        // addSession takes the registering process from the checker, so the checker has to name
        // the played process during the call; the caller's process is put back afterwards.
        checker.current = process;
        SessionDescription description;
        description.device = board(deviceNumber);
        description.identity.sessionHandle = handle;
        description.identity.ownerProcess = process;
        description.autoCloseBehavior = autoCloseBehavior;
        description.sessionKind = kind;
        description.coexistenceBehavior = coexistence;
        description.channels = channels;
        description.priority = priority;
        manager.addSession(guard, description, "PXI1Slot2", nullptr, status);
        checker.current = current;
        // A failed assertion here leaves this helper only; the test that called it goes on.
        ASSERT_EQ(status.code, 0) << status.detailText();
    }
    std::size_t records() {
        std::size_t count = 0;
        std::uint8_t* p = table.begin();
        // A separate status keeps a damaged record met while counting from marking the fixture's
        // status as failed.
        qxerr::Status walk;
        while (auto view = table.recordAt(p, walk)) {
            ++count;
            p += view->length();
        }
        return count;
    }
    // The closed session's owner removes its record, as the driver's close path does.
    void closeRemovesRecords() {
        autoClose.onClose = [this](std::uint32_t handle) {
            qxerr::Status own;
            // This lock can be had only because the manager lets the table go before it asks for a
            // close. Calling the handler while the fixture still holds the table would make it
            // wait for its own test.
            LockGuard inner(manager, own);
            std::uint8_t* p = table.begin();
            while (auto view = table.recordAt(p, own)) {
                if (view->sessionHandle() == handle) {
                    table.erase(p, own);
                    // Leaves at once, because erasing moves the later records and the view no
                    // longer describes the record it was made for.
                    return;
                }
                p += view->length();
            }
        };
    }
};

// Process A asks for channels of board 0 against one existing session.
TEST_F(SessionPolicyTest, CoexistenceRules) {
    // The values are masks, one bit per channel: channel 3 is 1 << 3 = 8.
    constexpr std::uint64_t kChannel0 = 1, kChannel1 = 2, kChannel3 = 8;
    constexpr std::int32_t kBasePriority = 0, kRaisedPriority = 1, kTopPriority = 5;
    constexpr std::uint32_t kThisBoard = 0, kOtherBoard = 1;
    // The existing session, then what process A asks for. A row names only what differs from a session on
    // channel 0 of this board at base priority that never closes automatically, and a request like it.
    struct Case {
        const char* what;
        ProcessInfo owner;
        std::uint64_t channels = kChannel0;
        std::int32_t autoClose = kAutoCloseNever;
        std::int32_t priority = kBasePriority;
        std::int32_t kind = kSessionOnChannels;
        std::int32_t coexistence = kRespectAutoCloseBehavior;
        std::uint32_t device = kThisBoard;
        std::int32_t newKind = kSessionOnChannels;
        std::int32_t newPriority = kBasePriority;
        std::int32_t newCoexistence = kRespectAutoCloseBehavior;
        bool allowed;
    };
    // Closing across processes needs both the any-process behavior and a request priority at least
    // that of the record: record 1 against request 0 is refused, 1 against 1 is allowed. Overlap
    // may be granted by the record or by the request, but does not help across processes. A
    // whole-board request conflicts with a session on channel 3 too. The dead owner's record has
    // top priority and still blocks nothing.
    const Case cases[] = {
        {.what = "another board", .owner = kB, .device = kOtherBoard, .allowed = true},
        {.what = "disjoint channels", .owner = kB, .channels = kChannel1, .allowed = true},
        {.what = "another process, never", .owner = kB, .allowed = false},
        {.what = "another process, same process only",
         .owner = kB,
         .autoClose = kAutoCloseSameProcess,
         .allowed = false},
        {.what = "another process, any process",
         .owner = kB,
         .autoClose = kAutoCloseAnyProcess,
         .allowed = true},
        {.what = "higher priority",
         .owner = kB,
         .autoClose = kAutoCloseAnyProcess,
         .priority = kRaisedPriority,
         .allowed = false},
        {.what = "equal higher priority",
         .owner = kB,
         .autoClose = kAutoCloseAnyProcess,
         .priority = kRaisedPriority,
         .newPriority = kRaisedPriority,
         .allowed = true},
        {.what = "same process, same process only",
         .owner = kA,
         .autoClose = kAutoCloseSameProcess,
         .allowed = true},
        {.what = "same process, never", .owner = kA, .allowed = false},
        {.what = "same process, overlap on the record",
         .owner = kA,
         .coexistence = kAllowSessionOverlapSameProcess,
         .allowed = true},
        {.what = "same process, overlap asked",
         .owner = kA,
         .newCoexistence = kAllowSessionOverlapSameProcess,
         .allowed = true},
        {.what = "another process, overlap",
         .owner = kB,
         .coexistence = kAllowSessionOverlapSameProcess,
         .newCoexistence = kAllowSessionOverlapSameProcess,
         .allowed = false},
        {.what = "whole board against a channel",
         .owner = kB,
         .channels = kChannel3,
         .newKind = kWholeDeviceReservation,
         .allowed = false},
        {.what = "whole board record", .owner = kB, .kind = kWholeDeviceReservation, .allowed = false},
        {.what = "dead owner", .owner = kDead, .priority = kTopPriority, .allowed = true},
    };
    for (const auto& c : cases) {
        // Erasing at begin() until the table is empty needs no stepping, since the next record
        // moves into that place.
        while (table.begin() != table.end())
            table.erase(table.begin(), status);
        add(c.owner, 1, c.channels, c.autoClose, c.priority, c.kind, c.coexistence, c.device);
        // A whole-board request carries the full 64-bit mask, other requests channel 0 alone.
        const std::uint64_t channels = c.newKind == kWholeDeviceReservation ? ~std::uint64_t{0} : 1;
        // canReserve answers whether the conflicts could be cleared and does not clear them. It
        // does drop records of dead processes, so after the dead owner's case the count is 0 and
        // otherwise 1, and no close request is made in the whole table of cases.
        EXPECT_EQ(manager.canReserve(guard, board(0), kA, c.newKind, channels, c.newPriority,
                                     c.newCoexistence, status),
                  c.allowed)
            << c.what;
        EXPECT_EQ(status.code, 0) << c.what;
        EXPECT_EQ(records(), c.owner == kDead ? 0u : 1u) << c.what;
    }
    EXPECT_TRUE(autoClose.closed.empty());
}

// The request for mask 3 meets both sessions. The first could be closed by its own process, the
// second may not be closed, so the first has to survive as well: the manager must judge the whole
// set of conflicts before it closes one.
TEST_F(SessionPolicyTest, NothingIsClosedUnlessEveryConflictCanBe) {
    add(kA, 1, 1, kAutoCloseFromSameProcess);
    add(kA, 2, 2, kAutoCloseNever);
    // The error code handed in is the one a refusal reports.
    EXPECT_FALSE(manager.reserveForCurrentProcess(guard, board(0), qxtest::kIviAlreadyInitialized,
                                                  kSessionOnChannels, 3, 0, status));
    EXPECT_EQ(status.code, qxtest::kIviAlreadyInitialized);
    EXPECT_TRUE(autoClose.closed.empty());
    EXPECT_EQ(records(), 2u);
}

TEST_F(SessionPolicyTest, ClosableSessionsAreClosedAndTheReservationSucceeds) {
    // Without this handler the records would outlive their close requests and the reservation
    // would be refused.
    closeRemovesRecords();
    // Mask 3 covers channels 0 and 1, so sessions 1 and 2 are in the way: one closable from its
    // own process, the other from any. Session 3 has mask 4, does not overlap and is kept although
    // it forbids closing.
    add(kA, 1, 1, kAutoCloseFromSameProcess);
    add(kB, 2, 2, kAutoCloseFromAnyProcess);
    add(kB, 3, 4, kAutoCloseNever);
    EXPECT_TRUE(manager.reserveForCurrentProcess(guard, board(0), qxtest::kIviAlreadyInitialized,
                                                 kSessionOnChannels, 3, 0, status));
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(autoClose.closed, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(records(), 1u);
}

// A close request after which the record is still there ends the pass instead of asking again.
TEST_F(SessionPolicyTest, ARecordThatSurvivesItsCloseEndsThePass) {
    // onClose keeps its empty default, so the record stays. The single entry in closed shows that
    // the manager asked once and did not loop.
    add(kA, 1, 1, kAutoCloseFromSameProcess);
    EXPECT_FALSE(manager.reserveForCurrentProcess(guard, board(0), qxtest::kIviAlreadyInitialized,
                                                  kSessionOnChannels, 1, 0, status));
    EXPECT_EQ(status.code, qxtest::kIviAlreadyInitialized);
    EXPECT_EQ(autoClose.closed, (std::vector<std::uint32_t>{1}));
}

TEST_F(SessionPolicyTest, ScansRemoveDeadRecordsAndListingsSkipThem) {
    add(kDead, 1, 1, kAutoCloseNever);
    add(kB, 2, 2, kAutoCloseNever);
    std::vector<SessionInfoView> sessions;
    // Listing must come before the mask scan, because it is expected to skip the dead record and
    // leave it in place: one session is returned while two records remain.
    manager.getSessions(guard, board(0), sessions, status);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].sessionHandle(), 2u);
    EXPECT_EQ(records(), 2u);
    std::vector<std::uint64_t> masks;
    // This scan does erase the dead record, which brings the count down to 1.
    manager.getChannelMasks(guard, board(0), masks, status);
    EXPECT_EQ(masks, std::vector<std::uint64_t>{2});
    EXPECT_EQ(records(), 1u);
    EXPECT_TRUE(manager.isDeviceInUse(guard, board(0), status));
    EXPECT_FALSE(manager.isDeviceInUse(guard, board(1), status));
    // Mask 6 has bits 1 and 2 and overlaps the live session's mask 2, so channels need not be
    // equal to match. The auto-close behavior has to agree, as the second call shows.
    EXPECT_TRUE(manager.hasMatchingSession(guard, board(0), kAutoCloseNever, kSessionOnChannels, 6, status));
    EXPECT_FALSE(manager.hasMatchingSession(guard, board(0), kAutoCloseFromSameProcess, kSessionOnChannels, 6,
                                            status));
}

TEST_F(SessionPolicyTest, RemovingTakesOnlyThisProcesssRecordAndClosesItsLinkedSession) {
    // Both records carry handle 1, since handles of different processes may coincide. Removal has
    // to compare the owner as well.
    add(kB, 1, 1, kAutoCloseNever);
    add(kA, 1, 2, kAutoCloseNever);
    // No record has handle 9, so nothing is removed, and the status is still clean when it is
    // checked below.
    manager.removeSessionForCurrentProcess(guard, 9, status);
    EXPECT_EQ(records(), 2u);
    {
        // The second record starts where the first one's length ends. The view points into the
        // table, so writing through its bytes links the stored record itself to session 5.
        SessionInfoView second(table.begin() + SessionInfoView(table.begin()).length());
        setLinkedSession(const_cast<std::uint8_t*>(second.bytes()), 5);
    }
    manager.removeSessionForCurrentProcess(guard, 1, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(records(), 1u);
    EXPECT_EQ(SessionInfoView(table.begin()).identity().ownerProcess, kB);
    // Removing the record also asks for its linked session to be closed, though no record with
    // handle 5 exists here.
    EXPECT_EQ(autoClose.closed, std::vector<std::uint32_t>{5});
}

// An open closes a conflicting session of its own process with the table let go, and another thread
// takes the table meanwhile and keeps it, changing it, past the wait (200 ms here). The open is refused
// saying that it closed the session; its guard no longer counts the table as held, so the removal of the
// open's record through it reads nothing of a table the other thread is changing.
TEST_F(SessionPolicyTest, ATableNotTakenBackAfterAReplacingCloseIsNotHeldAndTheRefusalNamesWhatClosed) {
    // The session belongs to the process that makes the request, so its behavior permits the
    // close.
    add(checker.current, 7, 1, kAutoCloseFromSameProcess);
    qxfiles::testing::setLockWait(std::chrono::milliseconds(200));
    // holding tells the closing thread that the other thread has tried for the lock, and finished
    // tells that thread to let go. Both are captured by reference and must outlive it, which the
    // join below ensures.
    std::promise<void> holding;
    std::atomic<bool> finished{false};
    std::thread other;
    autoClose.onClose = [&](std::uint32_t) {
        other = std::thread([&] {
            qxerr::Status own;
            LockGuard held(manager, own);
            holding.set_value();
            while (!finished.load())
                manager.clearLinkedSession(held, 7, own);
        });
        // The close must not return before the other thread has taken the table. Otherwise the
        // manager could get it back first and the wait would not run out.
        holding.get_future().wait();
    };
    qxerr::Status refused;
    EXPECT_FALSE(manager.reserveForCurrentProcess(guard, board(0), qxtest::kIviAlreadyInitialized,
                                                  kSessionOnChannels, 1, 0, refused));
    // The code is that of the failed wait, not the one handed in for a refusal, and the detail
    // text has to mention the session already closed, since that cannot be undone.
    EXPECT_EQ(refused.code, -52007);
    EXPECT_NE(std::string(refused.detailText()).find("Closed Session"), std::string::npos)
        << refused.detailText();
    // The reservation changes the caller's guard: after a failed retake it no longer counts as
    // taken, and calls made with it have to check that.
    EXPECT_FALSE(guard.taken());
    qxerr::Status removal;
    manager.removeSessionForCurrentProcess(guard, 7, removal);
    EXPECT_NE(std::string(removal.detailText()).find("table is not held"), std::string::npos)
        << removal.detailText();
    // The flag must be set before the join, because the other thread loops until it sees it. The
    // usual wait is put back afterwards for the tests that follow.
    finished = true;
    other.join();
    qxfiles::testing::setLockWait(qxfiles::kLockWait);
    EXPECT_EQ(autoClose.closed, std::vector<std::uint32_t>{7});
}

using SessionInformationResourcesTest = SharedStateFixture;

// The order matters to the damage test, which takes the contents file by index 1.
constexpr const char* kTableFiles[] = {
    "shm/qxVelmarQXFgenPluginSessionInformationGrowableSharedMemorySize",
    "shm/qxVelmarQXFgenPluginSessionInformationGrowableSharedMemoryContents4096",
    "lock/qxVelmarQXFgenPluginSessionInformationMutex",
    "lock/qxVelmarQXFgenPluginSessionInformationAutoCloseManagerMutex",
};

// O_NOFOLLOW refuses the link whoever runs the test, root included.
TEST_F(SessionInformationResourcesTest, ALinkAtAnyFileOfTheTableIsRefusedNamingItAndItsTargetIsKept) {
    // The eight characters and the mode 0640 are compared again after the refusal, so truncating
    // the link's target or changing its permissions would be noticed.
    const std::string target = root.write("target", "precious");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    for (const char* file : kTableFiles) {
        SCOPED_TRACE(file);
        // Clearing the driver's directory in each pass leaves one link, at the file under test.
        // The parent directories have to be made by hand, because a link cannot be created without
        // them.
        std::filesystem::remove_all(driverFile(""));
        std::filesystem::create_directories(std::filesystem::path(driverFile(file)).parent_path());
        std::filesystem::create_symlink(target, driverFile(file));
        SessionInformationResources resources;
        qxerr::Status status;
        EXPECT_EQ(getSessionInformationManager(resources, status), nullptr);
        EXPECT_EQ(status.code, -52013);
        EXPECT_NE(std::string(status.detailText()).find(driverFile(file)), std::string::npos)
            << status.detailText();
        EXPECT_EQ(std::filesystem::file_size(target), 8u);
        struct stat information {};
        ASSERT_EQ(::stat(target.c_str(), &information), 0);
        EXPECT_EQ(information.st_mode & 07777, 0640u);
    }
}

// While another holder maps the table, damage written into it stays and every open fails naming the
// file; once nobody maps it, the next holder starts a new table.
TEST_F(SessionInformationResourcesTest, ADamagedTableKeepsFailingNamingItsFile) {
    // This holder keeps the table mapped throughout the failing opens, so the damage cannot be
    // cleared away by starting anew.
    auto first = std::make_unique<SessionInformationResources>();
    qxerr::Status status;
    ASSERT_NE(getSessionInformationManager(*first, status), nullptr) << status.detailText();
    const std::string contents = driverFile(kTableFiles[1]);
    {
        std::fstream file(contents, std::ios::in | std::ios::out | std::ios::binary);
        // Read as little-endian words, the size says 16 bytes in use and the first record's length
        // is 0xffffffff, far past them. Sixteen bytes are also fewer than a record's fixed part.
        const char damage[] = {0x10, 0, 0, 0, '\xff', '\xff', '\xff', '\xff'};
        file.write(damage, sizeof damage);
    }
    auto second = std::make_unique<SessionInformationResources>();
    // The second attempt with the same holder must fail as the first did: a failed open neither
    // repairs the table nor hides the damage from the next one.
    for (int open = 0; open < 2; ++open) {
        qxerr::Status damaged;
        EXPECT_EQ(getSessionInformationManager(*second, damaged), nullptr);
        EXPECT_EQ(damaged.code, qxtest::kIviValueNotSupported);
        EXPECT_NE(std::string(damaged.detailText()).find(contents), std::string::npos)
            << damaged.detailText();
    }
    // Both holders have to go before the fresh one is built, since one remaining mapping would
    // keep the damaged table alive.
    second.reset();
    first.reset();
    SessionInformationResources fresh;
    qxerr::Status repaired;
    EXPECT_NE(getSessionInformationManager(fresh, repaired), nullptr) << repaired.detailText();
}

TEST_F(SessionInformationResourcesTest, ARestartedLibraryDropsWhatThisProcessLeftBehind) {
    qxerr::Status status;
    auto first = std::make_unique<SessionInformationResources>();
    SessionInformationManager* manager = getSessionInformationManager(*first, status);
    ASSERT_NE(manager, nullptr) << status.detailText();
    for (const char* file : {"shm/qxVelmarQXFgenPluginSessionInformationGrowableSharedMemorySize",
                             "shm/qxVelmarQXFgenPluginSessionInformationGrowableSharedMemoryContents4096",
                             "lock/qxVelmarQXFgenPluginSessionInformationMutex",
                             "lock/qxVelmarQXFgenPluginSessionInformationAutoCloseManagerMutex"})
        EXPECT_TRUE(std::filesystem::exists(driverFile(file))) << file;
    {
        // The guard's block ends before the second holder is built, which has to lock the same
        // table. The record is left in place on purpose, as by a library unloaded without closing
        // its session.
        LockGuard guard(*manager, status);
        SessionDescription description;
        description.identity.sessionHandle = 4;
        manager->addSessionForCurrentProcess(guard, description, "PXI1Slot2", nullptr, status);
        EXPECT_TRUE(manager->isDeviceInUse(guard, description.device, status));
    }
    // A second holder of the same process plays the library loaded again while the first still maps the
    // table.
    auto second = std::make_unique<SessionInformationResources>();
    // Building the manager for a new holder drops records that carry this process's identity, so
    // the board recorded above reads as free although the first holder is still there.
    SessionInformationManager* again = getSessionInformationManager(*second, status);
    ASSERT_NE(again, nullptr);
    {
        LockGuard guard(*again, status);
        EXPECT_FALSE(again->isDeviceInUse(guard, DeviceIdentifier{}, status));
    }
    second.reset();
    first.reset();
    EXPECT_EQ(status.code, 0);
}

// Neither a caller's own earlier error nor a failed build is remembered: once its cause is repaired,
// the next call of the same process builds.
TEST_F(SessionInformationResourcesTest, AFailedBuildIsTriedAgainAfterItsRepair) {
    SessionInformationResources resources;
    qxerr::Status earlier;
    // The status already holds an error, so the call returns null; the later success with the same
    // resources shows that this left no trace in them.
    qxerr::Status::setCode(earlier, -1);
    EXPECT_EQ(getSessionInformationManager(resources, earlier), nullptr);
    // A plain file at the place of the shared directory makes the build fail, because nothing can
    // be created beneath it.
    root.write("plain", "not a directory");
    pointSharedStateAt(root / "plain");
    qxerr::Status failed;
    EXPECT_EQ(getSessionInformationManager(resources, failed), nullptr);
    EXPECT_EQ(failed.code, -52006);
    // Pointing back at a real directory removes the cause. The same resources object is used
    // again, which would keep failing if it had stored the first result.
    pointSharedStateAt(root.path().string());
    qxerr::Status later;
    SessionInformationManager* manager = getSessionInformationManager(resources, later);
    ASSERT_NE(manager, nullptr) << later.detailText();
    LockGuard guard(*manager, later);
    EXPECT_FALSE(manager->isDeviceInUse(guard, DeviceIdentifier{}, later));
    EXPECT_EQ(later.code, 0);
}

}  // namespace
}  // namespace qxslidtest
