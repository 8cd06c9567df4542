// Opening and closing plug-in sessions: the transaction of an open, the session table and the registry.
#include "iviPlugin/session/ViSessionManager.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodeMapping.h"
#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/CloseCallback.h"
#include "iviPlugin/session/PluginSessionRegistry.h"
#include "iviPlugin/session/Session.h"
#include "iviPlugin/session/SessionCallFrame.h"
#include "iviPlugin/session/SessionQueries.h"
#include "miivi/attributes/IviSessionLock.h"
#include "miivi/errors/ErrorAccessor.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "miivi/session/CloseFunction.h"
#include "miivi/session/LanguageAccessor.h"
#include "platform/ivi/IviTesting.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "qxslid/SystemAPIDeviceInformationRetriever.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "session/QXFgenSession.h"
#include "tests/iviPlugin/session/ConfiguredSimulatedBoard.h"
#include "tests/qxslid/PeerProcess.h"
#include "tests/qxslid/SharedStateFixture.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::HasSubstr;
namespace sysapi = qxsysapi::testing;

constexpr char kBoard[] = "PXI1Slot2";
constexpr char kSimulated[] = "Simulate=1,DriverSetup=Model:6634 (2CH)";

using qxtest::configuredSimulatedBoard;

// The session table of the process is built once, in the shared-state directory of the first open: one
// directory serves the whole test program.
const std::string& sharedStateDirectory() {
    static const qxxlator::test::TempDirectory directory;
    static const std::string path = [] {
        qxslidtest::SharedStateFixture::pointSharedStateAt(directory.path().string());
        return directory.path().string();
    }();
    return path;
}

struct ViSessionManagerTest : ::testing::Test {
    ViSessionManagerTest() {
        sharedStateDirectory();
        sysapi::reset();
        sysapi::setBoards({configuredSimulatedBoard()});
        miivi::storePointer(miivi::closeFunctionPointer, &closeForTest);
    }
    ~ViSessionManagerTest() override {
        for (ViSession vi : opened) {
            qxerr::Status ignored;
            ViSessionManager::close(vi, ignored);
        }
        sysapi::reset();
    }

    static ViStatus closeForTest(ViSession vi) {
        qxerr::Status status;
        ViSessionManager::close(vi, status);
        return status.code;
    }
    static OpenContext context(std::int32_t language = 0) {
        OpenContext open;
        open.language = language;
        open.errorAccessor = &miivi::errorAccessor();
        return open;
    }
    // Opens and remembers the session for closing; answers the code of a failed open.
    std::int32_t open(const char* optionString, const char* channels = nullptr, std::int32_t language = 0) {
        ViSession vi = 77;
        const std::int32_t code = qxtest::raisedCode([&] {
            if (channels)
                ViSessionManager::initializeWithChannels(kBoard, channels, optionString, context(language),
                                                         &vi);
            else
                ViSessionManager::initWithOptionString(kBoard, optionString, context(language), &vi);
        });
        if (code != 0) {
            EXPECT_EQ(vi, VI_NULL);
            return code;
        }
        opened.push_back(vi);
        return 0;
    }
    static std::vector<std::uint64_t> recordedChannelMasks() {
        qxerr::Status status;
        qxslid::SessionInformationManager* manager =
            qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
        qxslid::LockGuard lock(*manager, status);
        std::vector<std::uint64_t> masks;
        qxslid::DeviceIdentifier device;
        device.data4[7] = 0x5A;
        manager->getChannelMasks(lock, device, masks, status);
        EXPECT_EQ(status.code, 0) << status.detailText();
        return masks;
    }
    static void askWhetherTheBoardIsInUse(ViBoolean& inUse, ViBoolean& calibration) {
        qxerr::Status status;
        qxslid::SessionInformationManager* manager =
            qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
        qxerr::throwIfError(status);
        isSessionInitialized(qxslid::deviceInformationRetriever(), *manager, kBoard, &inUse, &calibration);
    }
    static bool boardInUse() {
        ViBoolean inUse = VI_FALSE;
        ViBoolean calibration = VI_TRUE;
        askWhetherTheBoardIsInUse(inUse, calibration);
        EXPECT_EQ(calibration, VI_FALSE);
        return inUse == VI_TRUE;
    }

    std::vector<ViSession> opened;
};

TEST_F(ViSessionManagerTest, ANullOutHandleIsRefusedBeforeTheDefaultLanguageChanges) {
    auto& languages = miivi::getLanguageAccessor();
    languages.setDefaultLanguage(0);
    const qxtest::Raised refused =
        qxtest::raisedBy([&] { ViSessionManager::init(kBoard, context(3), nullptr); });
    EXPECT_EQ(refused.code, qxtest::kIviNullPointer);
    EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeParameterName","value":"newVi")"));
    EXPECT_EQ(languages.getLanguage(miivi::IviWrapper(VI_NULL)), 0);
    sysapi::setBoards({});
    EXPECT_EQ(open("", nullptr, 2), static_cast<std::int32_t>(0xBFFA0060));
    EXPECT_EQ(languages.getLanguage(miivi::IviWrapper(VI_NULL)), 2) << "a failed open still sets it";
    languages.setDefaultLanguage(0);
}

TEST_F(ViSessionManagerTest, AnIviSimulatedSessionHasNoRecordAndRefusesNobody) {
    ASSERT_EQ(open(kSimulated, nullptr, 1), 0);
    EXPECT_EQ(getSession(opened[0])->language(), 1);
    EXPECT_TRUE(getSession(opened[0])->isSimulated());
    EXPECT_FALSE(boardInUse());
    EXPECT_EQ(open(kSimulated), 0);
}

TEST_F(ViSessionManagerTest, ChannelsHeldByAnotherProcessAreRefusedAndTheOthersTaken) {
    qxslidtest::PeerProcess peer(sharedStateDirectory());
    ASSERT_EQ(peer.ask("open 1 0 1 0 1"), "status 0") << "channel 0, priority 0, auto-close SameProcess";
    const std::size_t engineSessions = ivitesting::openSessionCount();

    EXPECT_EQ(open("DriverSetup=channels:0"), qxtest::kIviAlreadyInitialized);
    EXPECT_EQ(open("", "0"), qxtest::kIviAlreadyInitialized);
    EXPECT_EQ(ivitesting::openSessionCount(), engineSessions);
    EXPECT_EQ(recordedChannelMasks(), std::vector<std::uint64_t>{1}) << "nothing of the refused opens stays";

    ASSERT_EQ(open("", "1"), 0);
    EXPECT_EQ(recordedChannelMasks(), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_TRUE(boardInUse());
    qxerr::Status status;
    ViSessionManager::close(opened.back(), status);
    opened.pop_back();
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(recordedChannelMasks(), std::vector<std::uint64_t>{1});
}

// An application with a session in the table calls exit() while another process holds the table's lock,
// stopped there: the closers give up on the lock at their deadline, the session's record stays, and the
// process ends. The record of the ended process refuses no later open.
TEST_F(ViSessionManagerTest, ExitEndsByTheClosersDeadlineWhileAnotherProcessHoldsTheTable) {
    qxslidtest::PeerProcess application(QX_EXIT_WHILE_THE_TABLE_IS_HELD, {sharedStateDirectory()});
    EXPECT_EQ(application.ask("open"), "open 0");
    qxslidtest::PeerProcess holder(sharedStateDirectory());
    EXPECT_EQ(holder.ask("hold"), "held");
    ::kill(holder.pid(), SIGSTOP);
    const int ended = application.quit(std::chrono::seconds(10));
    ::kill(holder.pid(), SIGCONT);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "wait status " << ended;
    holder.quit(std::chrono::seconds(10));
    EXPECT_EQ(open(""), 0);
}

// The auto-close manager's lock file and those of the auto-close objects of the process's sessions closable
// from any process, by the names a cross-process mutex is opened with.
std::vector<std::string> autoCloseLockNames(pid_t process) {
    const std::string ofProcess = "_" + std::to_string(process) + "_";
    std::vector<std::string> names{"qxVelmarQXFgenPluginSessionInformationAutoCloseManagerMutex"};
    for (const auto& file : std::filesystem::directory_iterator(sharedStateDirectory() + "/qx-fgen/lock")) {
        const std::string name = file.path().filename().string();
        if (name.find("CrossProcessAutoCloseThreadSharedMemory_") != std::string::npos &&
            name.find(ofProcess) != std::string::npos)
            names.push_back(name);
    }
    return names;
}

// A member of the group holds the lock files that the close of sessions closable from any process waits
// for: the auto-close manager's, or the sessions' own region locks. Another process's close ends within
// one stop of a watcher (half a lock's wait, with the table held), where it waited twice, and its exit,
// with 1 or 3 such sessions still open, within the closers' deadline (300 ms there), where it waited a stop
// per session: the application reports what its closers took, apart from the process's end, which a
// sanitizer's work at exit draws out. A lock waits long there, so that each bound lies seconds from both
// the deadline kept and the fault, and holds on a busy machine. The close succeeds while a session's own
// lock is held, as its watcher stops in its process all the same; while the manager's is, it closes the
// session and reports that its watcher is left to the process's end. Meanwhile a third process's open of
// another board, with a lock's wait as long, is not refused.
TEST_F(ViSessionManagerTest, ACloseAndExitKeepToOneDeadlineWhileAnotherProcessHoldsAnAutoCloseLock) {
    using std::chrono::milliseconds;
    constexpr milliseconds kLockWait = std::chrono::seconds(8);
    constexpr milliseconds kOneStop = kLockWait / 2;
    constexpr milliseconds kCloseBound = kOneStop * 3 / 2;
    constexpr milliseconds kExitBound = kOneStop / 2;
    constexpr milliseconds kWhileItWaits{100};
    const std::string lockWait = std::to_string(kLockWait.count());
    for (const bool managerLock : {true, false}) {
        for (const int openAtExit : {1, 3}) {
            SCOPED_TRACE(std::string(managerLock ? "manager" : "regions") + ", open at exit " +
                         std::to_string(openAtExit));
            qxslidtest::PeerProcess application(QX_EXIT_WHILE_THE_TABLE_IS_HELD,
                                                {sharedStateDirectory(), lockWait});
            qxslidtest::PeerProcess third(QX_EXIT_WHILE_THE_TABLE_IS_HELD,
                                          {sharedStateDirectory(), lockWait});
            ASSERT_EQ(third.ask("open PXI1Slot6"), "open 0");
            ASSERT_EQ(third.ask("close"), "close 0");
            for (int slot = 2; slot <= 2 + openAtExit; ++slot)
                ASSERT_EQ(application.ask("open-any PXI1Slot" + std::to_string(slot)), "open 0");
            const std::vector<std::string> names = autoCloseLockNames(application.pid());
            ASSERT_EQ(names.size(), 2u + openAtExit);
            std::vector<std::unique_ptr<qxslidtest::PeerProcess>> holders;
            for (std::size_t held = managerLock ? 0 : 1; held < (managerLock ? 1 : names.size()); ++held) {
                holders.push_back(std::make_unique<qxslidtest::PeerProcess>(sharedStateDirectory()));
                EXPECT_EQ(holders.back()->ask("lock " + names[held]), "locked 0");
            }

            const auto start = std::chrono::steady_clock::now();
            application.send("close");
            std::this_thread::sleep_for(kWhileItWaits);
            EXPECT_EQ(third.ask("open PXI1Slot6"), "open 0") << "while the close waits";
            const std::string timedOut = std::to_string(qxzyl::mapErrorCode(-52007));
            EXPECT_EQ(application.readLine(std::chrono::seconds(30)),
                      "close " + (managerLock ? timedOut : "0"))
                << "a session's own lock held elsewhere leaves its watcher to stop in its process";
            const auto closeTook =
                std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
            EXPECT_LT(closeTook.count(), kCloseBound.count()) << "ms: a close keeps to one stop";
            EXPECT_EQ(third.ask("close"), "close 0");

            application.send("quit");
            std::this_thread::sleep_for(kWhileItWaits);
            EXPECT_EQ(third.ask("open PXI1Slot6"), "open 0") << "while the exit waits";
            const std::string closers = application.readLine(std::chrono::seconds(30));
            ASSERT_EQ(closers.rfind("closers ", 0), 0u) << closers;
            EXPECT_LT(std::stol(closers.substr(8)), kExitBound.count())
                << "ms: exit keeps to the closers' deadline";
            const int ended = application.quit(std::chrono::seconds(30));
            EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "wait status " << ended;
            for (const auto& holder : holders)
                holder->quit(std::chrono::seconds(10));
        }
    }
}

// While another process holds the table's lock, stopped there, every call that needs the table gives up
// on it within the table's wait (1 s here), says so, and changes nothing: an open of this process and
// the first open of a process that never had the table leave no session and no record, a query answers
// nothing, and a close still closes its session, leaving its record to the table's cleanup of dead
// processes, and the process ends.
TEST_F(ViSessionManagerTest, CallsGiveUpOnTheTableWithinItsWaitWhileAnotherProcessHoldsItAndChangeNothing) {
    constexpr std::int32_t kTimedOut = -52007;
    qxslidtest::PeerProcess application(QX_EXIT_WHILE_THE_TABLE_IS_HELD, {sharedStateDirectory()});
    EXPECT_EQ(application.ask("open"), "open 0");
    qxslidtest::PeerProcess newcomer(QX_EXIT_WHILE_THE_TABLE_IS_HELD, {sharedStateDirectory()});
    const std::size_t engineSessions = ivitesting::openSessionCount();
    EXPECT_TRUE(boardInUse()) << "this process has the table built";
    qxfiles::testing::setLockWait(std::chrono::seconds(1));
    qxslidtest::PeerProcess holder(sharedStateDirectory());
    EXPECT_EQ(holder.ask("hold"), "held");
    ::kill(holder.pid(), SIGSTOP);

    const auto start = std::chrono::steady_clock::now();
    ViSession vi = 77;
    const qxtest::Raised refused =
        qxtest::raisedBy([&] { ViSessionManager::initWithOptionString(kBoard, "", context(), &vi); });
    EXPECT_EQ(refused.code, kTimedOut);
    EXPECT_THAT(refused.detail, HasSubstr("held by another process"));
    EXPECT_EQ(vi, VI_NULL);
    ViBoolean inUse = VI_FALSE;
    ViBoolean calibration = VI_FALSE;
    EXPECT_EQ(qxtest::raisedCode([&] { askWhetherTheBoardIsInUse(inUse, calibration); }), kTimedOut);
    EXPECT_EQ(newcomer.ask("open"), "open " + std::to_string(kTimedOut));
    EXPECT_EQ(application.ask("close"), "close " + std::to_string(qxzyl::mapErrorCode(kTimedOut)))
        << "as the session's error information reports it";
    const int ended = application.quit(std::chrono::seconds(10));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    ::kill(holder.pid(), SIGCONT);
    qxfiles::testing::setLockWait(qxfiles::kLockWait);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "wait status " << ended;
    holder.quit(std::chrono::seconds(10));

    EXPECT_EQ(ivitesting::openSessionCount(), engineSessions);
    EXPECT_TRUE(recordedChannelMasks().empty()) << "the closed session's record goes with its process";
    EXPECT_EQ(newcomer.ask("open"), "open 0");
    EXPECT_EQ(open(""), qxtest::kIviAlreadyInitialized);
}

// The records of the board of slot 2 (the session-table peer's device 0), as another process reads them.
std::size_t recordsReadBy(qxslidtest::PeerProcess& reader) {
    const std::string viewing = reader.ask("view 0");
    reader.ask("go");
    return viewing.rfind("viewing ", 0) == 0 ? std::stoul(viewing.substr(8)) : 99;
}

// This process closes its session on a listed board, with 1 or 3 sessions open, closable from this process
// or from any, while another process holds the table's lock past its wait (1 s here): the close is
// refused as the lock's time-out, saying that the record goes as soon as the table's lock can be had, and
// the session is closed. Once the holder lets go, the record goes without any further call of this
// process: another process's open of the board succeeds, and so does this process's own.
TEST_F(ViSessionManagerTest, ARecordLeftByACloseWithoutTheTableGoesOnceTheTableCanBeHad) {
    sysapi::setBoards(
        {configuredSimulatedBoard(2), configuredSimulatedBoard(3), configuredSimulatedBoard(4)});
    qxslidtest::PeerProcess reader(sharedStateDirectory());
    qxslidtest::PeerProcess holder(sharedStateDirectory());
    qxslidtest::PeerProcess other(QX_EXIT_WHILE_THE_TABLE_IS_HELD, {sharedStateDirectory()});
    for (const char* options : {"", "DriverSetup=AutoCloseBehavior:AnyProcess"}) {
        for (const int sessions : {1, 3}) {
            SCOPED_TRACE(std::string("\"") + options + "\", " + std::to_string(sessions) + " open");
            for (int slot = 2 + sessions - 1; slot >= 2; --slot) {
                ViSession vi = VI_NULL;
                const std::string board = "PXI1Slot" + std::to_string(slot);
                ASSERT_EQ(qxtest::raisedCode([&] {
                              ViSessionManager::initWithOptionString(board.c_str(), options, context(), &vi);
                          }),
                          0);
                opened.push_back(vi);
            }
            const ViSession closing = opened.back();
            opened.pop_back();
            qxfiles::testing::setLockWait(std::chrono::seconds(1));
            EXPECT_EQ(holder.ask("hold"), "held");
            qxerr::Status status;
            ViSessionManager::close(closing, status);
            EXPECT_EQ(status.code, qxzyl::mapErrorCode(qxerr::catalogue::qxapalerr_timeout.code));
            EXPECT_THAT(status.detailText(), HasSubstr("goes as soon as the table's lock can be had"));
            EXPECT_EQ(Ivi_ValidateSession(closing), qxtest::kIviInvalidSessionHandle);
            EXPECT_EQ(holder.ask("release"), "released");
            qxfiles::testing::setLockWait(qxfiles::kLockWait);

            const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (recordsReadBy(reader) != 0 && std::chrono::steady_clock::now() < waitUntil)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(recordsReadBy(reader), 0u);
            EXPECT_EQ(other.ask("open"), "open 0");
            EXPECT_EQ(other.ask("close"), "close 0");
            EXPECT_EQ(open(options), 0);
            for (ViSession vi : opened) {
                qxerr::Status closed;
                ViSessionManager::close(vi, closed);
                EXPECT_EQ(closed.code, 0) << closed.detailText();
            }
            opened.clear();
        }
    }
}

// A close that waits for a call in flight on its session (here the session's lock, which another thread
// holds) keeps no other session's open or close waiting: it takes the table only once it has the session.
TEST_F(ViSessionManagerTest, ACloseWaitingForItsSessionDelaysNoOtherSessionsOpenOrClose) {
    ASSERT_EQ(open("", "0"), 0);
    const ViSession busy = opened.back();
    opened.pop_back();
    qxfiles::testing::setLockWait(std::chrono::milliseconds(500));
    std::promise<void> locked;
    std::atomic<bool> finish{false};
    std::thread caller([&] {
        miivi::IviWrapper wrapper(busy);
        const miivi::IviSessionLock lock(wrapper);
        locked.set_value();
        while (!finish)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    locked.get_future().wait();
    std::atomic<std::int32_t> closeCode{1};
    std::thread closer([&] {
        qxerr::Status status;
        ViSessionManager::close(busy, status);
        closeCode = status.code;
    });
    // Long enough for the closer to reach the session's lock; a closer not there yet proves nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    EXPECT_EQ(open("", "1"), 0);
    qxerr::Status status;
    ViSessionManager::close(opened.back(), status);
    opened.pop_back();
    EXPECT_EQ(status.code, 0) << status.detailText();
    finish = true;
    caller.join();
    closer.join();
    qxfiles::testing::setLockWait(qxfiles::kLockWait);
    EXPECT_EQ(closeCode, 0);
    EXPECT_TRUE(recordedChannelMasks().empty());
}

// A record that does not reach the table's file (the file-size limit stops the write here, as a full disk
// would) refuses the open that made it, which leaves no session behind; a close whose removal does not
// reach the file reports it. Each runs in an application of its own over a folder of its own, since the
// table stays damaged.
TEST_F(ViSessionManagerTest, AWriteBackThatFailsIsTheStatusOfTheOpenOrCloseThatMadeIt) {
    constexpr std::int32_t kWriteRefused = -52008;
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "open");
        const qxxlator::test::TempDirectory folder;
        qxslidtest::PeerProcess application(QX_EXIT_WHILE_THE_TABLE_IS_HELD, {folder.path().string()});
        ASSERT_EQ(application.ask("open"), "open 0") << "the table is made before the limit";
        if (!closing) {
            EXPECT_EQ(application.ask("close"), "close 0");
        }
        EXPECT_EQ(application.ask("limit 0"), "limited");
        const std::string refused = closing ? "close " + std::to_string(qxzyl::mapErrorCode(kWriteRefused))
                                            : "open " + std::to_string(kWriteRefused);
        EXPECT_EQ(application.ask(closing ? "close" : "open"), refused);
        EXPECT_EQ(application.ask("sessions"), "sessions 0 0");
        application.quit(std::chrono::seconds(10));
    }
}

TEST_F(ViSessionManagerTest, AFailingSessionConstructionLeavesNothingAndTheNextOpenSucceeds) {
    const std::size_t engineSessions = ivitesting::openSessionCount();
    {
        ivitesting::ScopedFaults faults;
        faults.inject("Ivi_SetAttributeViString", static_cast<ViStatus>(0xBFFA0021), -1);
        EXPECT_EQ(open(""), static_cast<std::int32_t>(0xBFFA0021));
    }
    EXPECT_EQ(ivitesting::openSessionCount(), engineSessions);
    EXPECT_TRUE(recordedChannelMasks().empty());
    ASSERT_EQ(open(""), 0);
    EXPECT_EQ(recordedChannelMasks(), std::vector<std::uint64_t>{3}) << "every channel of the board";
}

TEST_F(ViSessionManagerTest, AHandleThatHasASessionAlreadyIsRefusedBeforeAnotherIsBuilt) {
    ViSession vi = VI_NULL;
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", kSimulated, &vi), VI_SUCCESS);
    ViSessionManager::iviInit(kBoard, "", vi, context());
    const std::shared_ptr<Session> first = getSession(vi);
    EXPECT_EQ(qxtest::raisedCode([&] { ViSessionManager::iviInit(kBoard, "", vi, context()); }),
              qxtest::kIviAlreadyInitialized);
    EXPECT_EQ(getSession(vi), first);
    miivi::IviWrapper wrapper(vi);
    ViSessionManager::closeSession(wrapper);
    EXPECT_THROW(ViSessionManager::closeSession(wrapper), qxerr::Exception) << "0xBFFA1190 the second time";
    Ivi_Dispose(vi);
}

// Six threads open and close sessions closable from any process on the channels of one listed board at
// once: an open may replace another thread's session through its watcher while that session's owner is
// closing it, every open hands the close function over to the watchers while closes made with the table
// released read it, and the watchers are started, stopped and joined from all threads. Every open
// succeeds, or is refused as the board in use when another open is replacing the same session; every close
// succeeds, or finds its handle closed by the open that replaced it. No record stays, and the board opens
// again.
TEST_F(ViSessionManagerTest, SixThreadsOpeningAndClosingOneListedBoardAtOnceLeaveNoRecord) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 15;
    constexpr auto kInUse = static_cast<std::int32_t>(qxerr::catalogue::ERR_ALREADY_INITIALIZED.code);
    // Under the sanitizers the close a replacement asks for, queued behind the other threads' on the
    // table, can outlast the request's one-second wait, which then refuses the open.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr std::int32_t kOpenRefused = qxerr::catalogue::qxapalerr_timeout.code;
#else
    constexpr std::int32_t kOpenRefused = kInUse;
#endif
    std::vector<std::vector<std::int32_t>> opens(kThreads);
    std::vector<std::vector<std::int32_t>> closes(kThreads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&opened = opens[thread], &closed = closes[thread],
                              channel = std::to_string(thread % 2)] {
            for (int round = 0; round < kRounds; ++round) {
                ViSession vi = VI_NULL;
                opened.push_back(qxtest::raisedCode([&] {
                    ViSessionManager::initializeWithChannels(
                        kBoard, channel.c_str(), "DriverSetup=AutoCloseBehavior:AnyProcess", context(), &vi);
                }));
                qxerr::Status status;
                if (opened.back() == 0) {
                    ViSessionManager::close(vi, status);
                    closed.push_back(status.code);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int thread = 0; thread < kThreads; ++thread) {
        SCOPED_TRACE("thread " + std::to_string(thread));
        EXPECT_THAT(opens[thread], ::testing::Each(::testing::AnyOf(0, kInUse, kOpenRefused)));
        EXPECT_THAT(closes[thread], ::testing::Each(::testing::AnyOf(0, qxtest::kIviInvalidSessionHandle)));
    }
    EXPECT_EQ(recordedChannelMasks(), std::vector<std::uint64_t>{});
    EXPECT_EQ(open("DriverSetup=AutoCloseBehavior:AnyProcess"), 0);
}

// Eight application threads and the auto-close watcher (which calls the installed close function) close
// one session at once: one of them closes it, the others find it gone, and none touches it once gone.
TEST_F(ViSessionManagerTest, ManyThreadsAndTheAutoCloseClosingOneSessionAtOnceCloseItOnce) {
    for (int round = 0; round < 10; ++round) {
        ASSERT_EQ(open(kSimulated), 0);
        const ViSession vi = opened.back();
        opened.pop_back();
        std::atomic<int> closed{0};
        std::vector<std::thread> closers;
        for (int application = 0; application < 8; ++application) {
            closers.emplace_back([&] {
                qxerr::Status status;
                ViSessionManager::close(vi, status);
                closed += status.code == 0 ? 1 : 0;
            });
        }
        closers.emplace_back([&] { closed += miivi::closeFunctionPointer.load()(vi) == 0 ? 1 : 0; });
        for (std::thread& closer : closers)
            closer.join();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Ivi_ValidateSession(vi), qxtest::kIviInvalidSessionHandle);
        EXPECT_EQ(miivi::sessionRegistry().find(vi), nullptr);
    }
}

// The bar of a close at exit: new calls are refused as on a closed handle, and the session is idle only
// once the call in flight has ended; lifted, calls run again.
TEST_F(ViSessionManagerTest, ABarRefusesNewCallsAndIsIdleOnceTheCallInFlightEnded) {
    ASSERT_EQ(open(kSimulated), 0);
    const ViSession vi = opened[0];
    const auto call = [vi](const auto& operation) {
        return sessionCall::onSession<sessionCall::Hook::skip>(vi, operation);
    };
    CallsInFlight& calls = getSession(vi)->callsInFlight();
    std::atomic<bool> running{false};
    std::atomic<bool> finish{false};
    std::thread busy([&] {
        EXPECT_EQ(call([&](Session&) {
                      running = true;
                      while (!finish)
                          std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  }),
                  VI_SUCCESS);
    });
    while (!running)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    calls.bar();
    EXPECT_FALSE(calls.barredAndIdle());
    finish = true;
    busy.join();
    EXPECT_TRUE(calls.barredAndIdle());
    EXPECT_EQ(call([](Session&) { ADD_FAILURE() << "ran on a barred session"; }),
              qxtest::kIviInvalidSessionHandle);
    calls.lift();
    EXPECT_EQ(call([](Session&) {}), VI_SUCCESS) << "the bar is lifted";
}

// A thread holds the lock of a session closable from any process past the wait of an open that would
// replace it: the open is refused and withdraws its request, so that the session stays open once the
// thread lets it go, and its watcher serves the next open, which replaces it.
TEST_F(ViSessionManagerTest, AnOpenRefusedWhileTheSessionToReplaceIsInUseLeavesThatSessionOpen) {
    constexpr char kAnyProcess[] = "DriverSetup=AutoCloseBehavior:AnyProcess";
    ASSERT_EQ(open(kAnyProcess), 0);
    const ViSession owner = opened.back();
    std::promise<void> locked;
    std::thread holder([&] {
        miivi::IviWrapper wrapper(owner);
        const miivi::IviSessionLock lock(wrapper);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    });
    locked.get_future().wait();
    EXPECT_EQ(open(kAnyProcess), qxerr::catalogue::qxapalerr_timeout.code);
    holder.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Ivi_ValidateSession(owner), VI_SUCCESS) << "the session was closed after the refusal";
    EXPECT_EQ(open(kAnyProcess), 0);
    EXPECT_EQ(Ivi_ValidateSession(owner), qxtest::kIviInvalidSessionHandle);
    opened.erase(opened.begin());
}

// The close at exit finds a call counted (one that entered just as the bar came): it looks again until its
// deadline, and closes the session once the call has ended by then; a call still counted at the deadline
// leaves the session open and usable. The call that ends in time ends long before the deadline, the other
// only once the closer has given up, so that neither depends on how soon a busy machine runs the threads.
TEST_F(ViSessionManagerTest, TheCloseAtExitLooksAgainForAnIdleSessionUntilItsDeadline) {
    using namespace std::chrono_literals;
    for (const bool endsInTime : {true, false}) {
        ASSERT_EQ(open(kSimulated), 0);
        const ViSession vi = opened.back();
        const std::shared_ptr<Session> session = getSession(vi);
        std::atomic<bool> counted{false};
        std::promise<void> closerDone;
        std::thread call([&, ends = closerDone.get_future()] {
            const CallInProgress inFlight(vi, *session);
            counted = true;
            if (endsInTime)
                std::this_thread::sleep_for(50ms);
            else
                ends.wait_for(30s);
        });
        while (!counted)
            std::this_thread::sleep_for(1ms);
        ViSessionManager::closeUnlessBusy(vi, std::chrono::steady_clock::now() + (endsInTime ? 30s : 200ms));
        closerDone.set_value();
        call.join();
        EXPECT_EQ(Ivi_ValidateSession(vi) == qxtest::kIviInvalidSessionHandle, endsInTime)
            << (endsInTime ? "the call ended in time" : "the call outlasted the deadline");
        if (endsInTime)
            opened.pop_back();
        else
            EXPECT_EQ(sessionCall::onSession<sessionCall::Hook::skip>(vi, [](Session&) {}), VI_SUCCESS);
    }
}

// A child made by fork inherits its parent's sessions, not their ownership: its close at exit leaves them
// open.
TEST_F(ViSessionManagerTest, TheCloseAtExitOfAForkedChildLeavesItsParentsSessionOpen) {
    ASSERT_EQ(open(kSimulated), 0);
    const ViSession vi = opened.back();
    EXPECT_TRUE(qxtest::answerInForkedChild([vi] {
        try {
            ViSessionManager::closeUnlessBusy(vi, std::chrono::steady_clock::now() + std::chrono::seconds(1));
        } catch (const qxerr::Exception&) {
        }
        return true;
    }));
    EXPECT_EQ(Ivi_ValidateSession(vi), VI_SUCCESS) << "the child closed its parent's session";
    EXPECT_EQ(sessionCall::onSession<sessionCall::Hook::skip>(vi, [](Session&) {}), VI_SUCCESS);
}

TEST_F(ViSessionManagerTest, AttributeValidityAcceptsWarningsAndRefusesOnlyUnknownAttributes) {
    ASSERT_EQ(open(kSimulated), 0);
    miivi::IviWrapper wrapper(opened[0]);
    ViBoolean valid = VI_FALSE;
    isAttributeValid(wrapper, "", 1050512, &valid);
    EXPECT_EQ(valid, VI_TRUE);
    isAttributeValid(wrapper, "", 1059999, &valid);
    EXPECT_EQ(valid, VI_FALSE);
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_ValidateAttrForChannel", 0x3FFA0005);
    valid = VI_FALSE;
    isAttributeValid(wrapper, "", 1050512, &valid);
    EXPECT_EQ(valid, VI_TRUE);
    ViStatus primary = 0;
    Ivi_GetErrorInfo(opened[0], &primary, VI_NULL, VI_NULL);
    EXPECT_EQ(primary, 0x3FFA0005);
    EXPECT_THROW(isAttributeValid(wrapper, "", 1050512, nullptr), qxerr::Exception);
}

TEST_F(ViSessionManagerTest, AResetKeepsTheChannelsTheSessionWasGiven) {
    ASSERT_EQ(open(kSimulated), 0);
    const std::shared_ptr<Session> session = getSession(opened[0]);
    session->configureChannels("1");
    session->reset();
    EXPECT_EQ(session->channelInfo().sessionChannelTable().channelNames(), std::vector<std::string>{"1"});
    EXPECT_EQ(qxtest::raisedCode([&] { session->driverSession().createWaveformFromFileHWS(""); }),
              static_cast<std::int32_t>(0xBFFA0011));
}

TEST_F(ViSessionManagerTest, AnAttributeResetCoversEveryChannelOfABlankList) {
    ASSERT_EQ(open(kSimulated), 0);
    const ViSession vi = opened[0];
    // An engine-held attribute of the test's own, beside the session's registered ones.
    constexpr ViAttr kChannelAttribute = 1259001;
    ASSERT_EQ(Ivi_AddRepeatedAttributeViInt32(vi, "Channel", kChannelAttribute, "TEST_CHANNEL_ATTRIBUTE", 0,
                                              IVI_VAL_MULTI_CHANNEL, VI_NULL, VI_NULL, VI_NULL),
              VI_SUCCESS);
    ivitesting::ScopedCallLog log;
    getSession(vi)->resetAttribute("", kChannelAttribute);
    std::vector<std::string> resetChannels;
    for (const ivitesting::CallRecord& call : log.records()) {
        if (call.function == "Ivi_ResetAttribute")
            resetChannels.push_back(call.channelName);
    }
    EXPECT_EQ(resetChannels, (std::vector<std::string>{"0", "1"}));
}

TEST(CloseCallback, AnEmptySlotIsReportedNotCalled) {
    const miivi::CloseFunction saved = miivi::closeFunctionPointer.load();
    miivi::storePointer(miivi::closeFunctionPointer, nullptr);
    EXPECT_EQ(closeThroughSlot(5), -52003);
    miivi::storePointer(miivi::closeFunctionPointer,
                        [](ViSession vi) { return static_cast<ViStatus>(vi) + 1000; });
    EXPECT_EQ(closeThroughSlot(5), 1005);
    miivi::storePointer(miivi::closeFunctionPointer, saved);
}

// A close through the slot on behalf of another call (an open replacing a session that another thread has
// just closed) answers its failure to that call only: the thread's error information stays as it was, with
// an earlier error or none, so that the call that made the close reports its own outcome.
TEST_F(ViSessionManagerTest, AFailedCloseThroughTheSlotLeavesTheThreadsErrorInformationAsItWas) {
    constexpr ViSession kClosedMeanwhile = 0x5A5A;
    constexpr ViStatus kEarlier = static_cast<ViStatus>(0xBFFA0010);
    miivi::IviWrapper noSession(VI_NULL);
    ViStatus primary = VI_SUCCESS;
    ViStatus secondary = VI_SUCCESS;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE] = {};
    for (const ViStatus earlier : {VI_SUCCESS, kEarlier}) {
        noSession.ClearErrorInfo(true);
        if (earlier != VI_SUCCESS)
            noSession.SetErrorInfo(VI_FALSE, earlier, VI_SUCCESS, "earlier", true);
        EXPECT_EQ(closeThroughSlot(kClosedMeanwhile), qxtest::kIviInvalidSessionHandle);
        noSession.GetErrorInfo(&primary, &secondary, elaboration, true);
        EXPECT_EQ(primary, earlier);
        EXPECT_EQ(std::string(elaboration), earlier == VI_SUCCESS ? "" : "earlier");
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
