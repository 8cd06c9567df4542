// Watcher threads, signallers and the auto-close manager inside one process.
#include "qxslid/autoClose/AutoCloseManager.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "qxslid/sessionInformationManager/SessionInfoView.h"
#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"
#include "tests/qxslid/SharedStateFixture.h"
#include "tests/qxslid/autoClose/AutoCloseParts.h"

namespace qxslidtest {
namespace {

using namespace qxslid;

std::atomic<int> closes{0};
std::atomic<bool> closedOnCaller{false};
pthread_t caller;
std::int32_t recordClose(std::uint32_t, CloseClaimInterface* claim) {
    if (!claimedOrOwn(claim))
        return -1;
    ++closes;
    closedOnCaller = pthread_equal(pthread_self(), caller);
    return 0;
}

struct AutoCloseTest : SharedStateFixture, AutoCloseParts {
    SessionIdentity identity;

    AutoCloseTest() {
        closes = 0;
        caller = pthread_self();
        qxerr::Status checked;
        identity.sessionHandle = 7;
        identity.ownerProcess = identity.registeringProcess = ProcessChecker().getCurrentProcessInfo(checked);
    }
    // The region of the identity, kept mapped by the test so that its word outlives the watcher.
    std::unique_ptr<FixedSizeSharedMemory> region;
    std::string regionName() {
        std::string name;
        makeCrossProcessObjectName(kSessionInformationBaseName, identity,
                                   "CrossProcessAutoCloseThreadSharedMemory", name, status);
        return name;
    }
    void keepRegion() { region = std::make_unique<FixedSizeSharedMemory>(regionName().c_str(), 4, status); }
    std::uint32_t word() {
        LockGuard guard(*region, status);
        return readSharedWord(*region, status);
    }
};

// The registering process is this one, seen with a start time past 32 bits: a process that sweeps the
// objects of gone processes meanwhile keeps these.
TEST_F(AutoCloseTest, ObjectNamesUseTheLow32BitsOfTheStartTime) {
    const ProcessInfo self = identity.registeringProcess;
    identity = {};
    identity.sessionHandle = 1;
    identity.registeringProcess = {self.processID, (1ull << 32) + self.startTime};
    const std::string suffix = "_1_" + std::to_string(self.processID) + "_" +
                               std::to_string(static_cast<std::int32_t>(self.startTime & 0xFFFFFFFF));
    std::string name;
    makeCrossProcessObjectName(kSessionInformationBaseName, identity, "CrossProcessAutoCloseThreadSemaphore",
                               name, status);
    EXPECT_EQ(name, "qxVelmarQXFgenPluginSessionInformationCrossProcessAutoCloseThreadSemaphore" + suffix);
    auto shared = objects.create(identity, SharedObjectsAccess::createAnew, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    const std::string region =
        "qxVelmarQXFgenPluginSessionInformationCrossProcessAutoCloseThreadSharedMemory" + suffix;
    const std::vector<std::string> files = {
        driverFile("shm/" + region + "SharedMemory"), driverFile("lock/" + region + "Mutex"),
        driverFile("sem/qxVelmarQXFgenPluginSessionInformationCrossProcessAutoCloseThreadSemaphore" + suffix),
        driverFile(
            "sem/qxVelmarQXFgenPluginSessionInformationCrossProcessAutoCloseThreadReciprocalSemaphore" +
            suffix)};
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    shared.reset();
    removeCrossProcessAutoCloseObjects(kSessionInformationBaseName, identity);
    for (const std::string& file : files)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// Its owner closing a session leaves none of its objects behind; a request to close a session that has
// none (not watched, or closed meanwhile) makes none and is no error.
TEST_F(AutoCloseTest, ObjectsLiveFromTheStartOfWatchingToItsStop) {
    const auto objectCount = [&] {
        std::size_t count = 0;
        std::error_code missing;
        for (const char* folder : {"shm", "lock", "sem"})
            for (const auto& entry : std::filesystem::directory_iterator(driverFile(folder), missing))
                count += entry.path().filename().string().find("_7_") != std::string::npos;
        return count;
    };
    manager.setCloseFunction(recordClose, status);
    manager.closeSession(identity, kAutoCloseFromAnyProcess, status);
    EXPECT_EQ(status.code, 0) << status.detailText();
    EXPECT_EQ(objectCount(), 0u);
    manager.startWatching(identity, status);
    EXPECT_EQ(objectCount(), 4u);
    manager.stopWatching(identity, status);
    EXPECT_EQ(status.code, 0) << status.detailText();
    EXPECT_EQ(objectCount(), 0u);
    EXPECT_EQ(closes, 0);
}

// The owner makes its semaphore anew in the link's place; whoever runs the test, the link's target is
// untouched.
TEST_F(AutoCloseTest, ALinkAtASemaphoreNameIsReplacedAndItsTargetKept) {
    const std::string target = root.write("target", "precious");
    std::string name;
    makeCrossProcessObjectName(kSessionInformationBaseName, identity, "CrossProcessAutoCloseThreadSemaphore",
                               name, status);
    const std::string planted = driverFile("sem/" + name);
    std::filesystem::create_directories(driverFile("sem"));
    std::filesystem::create_symlink(target, planted);
    manager.setCloseFunction(recordClose, status);
    manager.startWatching(identity, status);
    EXPECT_EQ(status.code, 0) << status.detailText();
    EXPECT_FALSE(std::filesystem::is_symlink(planted));
    manager.stopWatching(identity, status);
    EXPECT_FALSE(std::filesystem::exists(planted));
    EXPECT_EQ(std::filesystem::file_size(target), 8u);
    EXPECT_EQ(closes, 0);
}

// Another user who may write the state folder (a member of its group) makes an object under the name
// of a session's object before its owner starts watching (the names are predictable), open to everyone,
// and keeps it open: through it, it ends the watcher or stops it answering. The owner makes its objects anew, so what the planter does to its own
// object reaches nothing, and the session still closes on request.
struct PlantedObject {
    const char* what;
    int (*plant)(const std::string& semaphoreFile, const std::string& regionFile);
    void (*attack)(int planted);
};

const PlantedObject plantedObjects[] = {
    {"request semaphore, posted",
     [](const std::string& semaphoreFile, const std::string&) {
         ::mkfifo(semaphoreFile.c_str(), 0666);
         return ::open(semaphoreFile.c_str(), O_RDWR | O_CLOEXEC);
     },
     [](int fifo) {
         (void)!::write(fifo, "\1", 1);
         ::close(fifo);
     }},
    {"region file, told the watch stopped",
     [](const std::string&, const std::string& regionFile) {
         const int file = ::open(regionFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
         (void)!::fchmod(file, 0666);
         (void)!::ftruncate(file, 4);
         ::flock(file, LOCK_SH);
         return file;
     },
     [](int file) {
         const std::uint32_t stopped = kStopped;
         (void)!::pwrite(file, &stopped, sizeof stopped, 0);
         ::close(file);
     }},
};

TEST_F(AutoCloseTest, AnObjectPlantedUnderASessionsNameNeverReachesItsWatcher) {
    manager.setCloseFunction(recordClose, status);
    for (const PlantedObject& object : plantedObjects) {
        std::string semaphore;
        makeCrossProcessObjectName(kSessionInformationBaseName, identity,
                                   "CrossProcessAutoCloseThreadSemaphore", semaphore, status);
        std::filesystem::create_directories(driverFile("shm"));
        std::filesystem::create_directories(driverFile("sem"));
        const int planted =
            object.plant(driverFile("sem/" + semaphore), driverFile("shm/" + regionName() + "SharedMemory"));
        ASSERT_GE(planted, 0) << object.what;
        closes = 0;
        manager.startWatching(identity, status);
        ASSERT_EQ(status.code, 0) << object.what << status.detailText();
        object.attack(planted);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        manager.closeSession(identity, kAutoCloseFromAnyProcess, status);
        EXPECT_EQ(status.code, 0) << object.what << status.detailText();
        EXPECT_EQ(closes, 1) << object.what;
        manager.stopWatching(identity, status);
    }
}

// A name that cannot be taken back (here a folder in the semaphore's place, which cannot be opened)
// refuses the watch, naming it, and the objects made before the refusal go with it.
TEST_F(AutoCloseTest, AnObjectThatCannotBeReplacedRefusesTheWatchAndLeavesNothing) {
    std::string semaphore;
    makeCrossProcessObjectName(kSessionInformationBaseName, identity,
                               "CrossProcessAutoCloseThreadReciprocalSemaphore", semaphore, status);
    const std::string planted = driverFile("sem/" + semaphore);
    const std::string regionFile = driverFile("shm/" + regionName() + "SharedMemory");
    const std::string regionLock = driverFile("lock/" + regionName() + "Mutex");
    std::filesystem::create_directories(planted);
    manager.setCloseFunction(recordClose, status);
    manager.startWatching(identity, status);
    EXPECT_EQ(status.code, -52006);
    EXPECT_NE(std::string(status.detailText()).find(planted), std::string::npos) << status.detailText();
    std::filesystem::remove(planted);
    EXPECT_TRUE(std::filesystem::is_directory(driverFile("shm")));
    EXPECT_FALSE(std::filesystem::exists(regionFile));
    EXPECT_FALSE(std::filesystem::exists(regionLock));
    EXPECT_EQ(closes, 0);
}

TEST_F(AutoCloseTest, NothingIsWatchedBeforeTheCloseFunctionIsSet) {
    const auto stopWatching = [&](const SessionIdentity& watched, qxerr::Status& refused) {
        manager.stopWatching(watched, refused);
    };
    const auto startWatching = [&](const SessionIdentity& watched, qxerr::Status& refused) {
        manager.startWatching(watched, refused);
    };
    for (const std::function<void(const SessionIdentity&, qxerr::Status&)>& operation :
         {std::function<void(const SessionIdentity&, qxerr::Status&)>(startWatching),
          std::function<void(const SessionIdentity&, qxerr::Status&)>(stopWatching)}) {
        qxerr::Status refused;
        operation(identity, refused);
        EXPECT_EQ(refused.code, -52003);
        EXPECT_NE(std::string(refused.detailText())
                      .find("You must set the CloseFunctionPtr prior to calling any "
                            "functions."),
                  std::string::npos);
    }
}

TEST_F(AutoCloseTest, AnOwnerClosingItsSessionStopsTheWatcherWithoutAClose) {
    manager.setCloseFunction(recordClose, status);
    manager.startWatching(identity, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    keepRegion();
    EXPECT_EQ(word(), kWatching);
    manager.stopWatching(identity, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(word(), kStopped);
    EXPECT_EQ(closes, 0);
}

TEST_F(AutoCloseTest, ACloseRequestInTheOwningProcessRunsOnTheWatcherThread) {
    manager.setCloseFunction(recordClose, status);
    manager.startWatching(identity, status);
    manager.closeSession(identity, kAutoCloseFromAnyProcess, status);
    EXPECT_EQ(status.code, 0) << status.detailText();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closedOnCaller);

    manager.closeSession(identity, kAutoCloseFromSameProcess, status);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(closedOnCaller);
}

// The watcher acknowledges its one request once. A requester that finds the session stopped by its
// owner, or asked to close by another requester already, answers at once without taking the
// acknowledgement that the first party waits for.
TEST_F(AutoCloseTest, ALaterRequesterLeavesTheAcknowledgementToWhoeverAskedFirst) {
    for (const bool ownerFirst : {true, false}) {
        SCOPED_TRACE(ownerFirst ? "the owner stops first" : "another requester asks first");
        closes = 0;
        watchers.setCloseFunction(recordClose, status);
        const auto watcher = watchers.create(identity, status);
        const auto first = signallers.create(identity, status);
        const auto later = signallers.create(identity, status);
        keepRegion();
        ASSERT_EQ(status.code, 0) << status.detailText();
        std::future<std::pair<bool, std::int32_t>> firstAnswer = std::async(std::launch::async, [&] {
            qxerr::Status own;
            const bool acknowledged = ownerFirst ? first->requestStop(own) : first->requestClose(own);
            return std::make_pair(acknowledged, own.code);
        });
        while (word() == kWatching)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));

        qxerr::Status asked;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(later->requestClose(asked));
        EXPECT_EQ(asked.code, 0) << asked.detailText();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        watcher->run();
        EXPECT_EQ(firstAnswer.get(), std::make_pair(true, 0));
        EXPECT_EQ(closes, ownerFirst ? 0 : 1);
        region.reset();
        removeCrossProcessAutoCloseObjects(kSessionInformationBaseName, identity);
    }
}

// A close claimed with the session in hand that outlasts its request's second stops the watch, as the
// driver's close does, under the manager's mutex; the requester, which waits for a claimed close past that
// second, must not hold that mutex waiting for the watcher.
AutoCloseTest* slowlyClosed = nullptr;
std::atomic<bool> slowCloseDone{false};
std::int32_t closeSlowly(std::uint32_t, CloseClaimInterface* claim) {
    if (!claimedOrOwn(claim))
        return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    qxerr::Status own;
    slowlyClosed->manager.stopWatching(slowlyClosed->identity, own);
    ++closes;
    slowCloseDone = true;
    return own.code;
}

TEST_F(AutoCloseTest, ARequestWaitsForTheCloseItsWatcherClaimedAndTheWatcherIsJoinedAfterwards) {
    slowlyClosed = this;
    slowCloseDone = false;
    manager.setCloseFunction(closeSlowly, status);
    manager.startWatching(identity, status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    std::promise<std::int32_t> answer;
    std::thread requester([&] {
        qxerr::Status own;
        manager.closeSession(identity, kAutoCloseFromAnyProcess, own);
        answer.set_value(own.code);
    });
    std::future<std::int32_t> answered = answer.get_future();
    if (answered.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "the requester and the watcher wait for each other\n");
        std::_Exit(1);
    }
    requester.join();
    EXPECT_EQ(answered.get(), 0);
    EXPECT_TRUE(slowCloseDone);
    EXPECT_EQ(closes, 1);

    // The handle watched again gets a watcher of its own once the old one has ended.
    manager.setCloseFunction(recordClose, status);
    const std::string regionFile = driverFile("shm/" + regionName() + "SharedMemory");
    for (int tries = 0; tries < 2000 && !std::filesystem::exists(regionFile); ++tries) {
        manager.startWatching(identity, status);
        if (!std::filesystem::exists(regionFile))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    manager.closeSession(identity, kAutoCloseFromAnyProcess, status);
    EXPECT_EQ(status.code, 0) << status.detailText();
    EXPECT_EQ(closes, 2);
}

// The session is in use (its lock held by a thread of the application) for this long before the close can
// have it, as the driver's close waits for it.
std::atomic<int> sessionBusyMilliseconds{0};
std::int32_t closeOnceTheSessionIsFree(std::uint32_t, CloseClaimInterface* claim) {
    std::this_thread::sleep_for(std::chrono::milliseconds(sessionBusyMilliseconds.load()));
    if (!claimedOrOwn(claim))
        return -1;
    ++closes;
    return 0;
}

// A requester gives up on a session still in use past its wait: its request is withdrawn, so that the
// watcher, which has the session only later, closes nothing and watches on; the next request, with the
// session free, has it closed.
TEST_F(AutoCloseTest, ARequestGivenUpIsWithdrawnAndItsWatcherClosesNothingAndWatchesOn) {
    sessionBusyMilliseconds = 1300;
    manager.setCloseFunction(closeOnceTheSessionIsFree, status);
    manager.startWatching(identity, status);
    keepRegion();
    ASSERT_EQ(status.code, 0) << status.detailText();
    qxerr::Status refused;
    manager.closeSession(identity, kAutoCloseFromAnyProcess, refused);
    EXPECT_EQ(refused.code, -52007);
    sessionBusyMilliseconds = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(word(), kWatching);
    manager.closeSession(identity, kAutoCloseFromAnyProcess, status);
    EXPECT_EQ(status.code, 0) << status.detailText();
    EXPECT_EQ(closes, 1);
}

// Another member zeroes the word of a watched session's region: a stop request no longer reaches the
// watcher through it, and its owner, tearing down, stops and joins it all the same, at once.
TEST_F(AutoCloseTest, AWatcherWhoseRegionWasZeroedStillStops) {
    manager.setCloseFunction(recordClose, status);
    manager.startWatching(identity, status);
    keepRegion();
    {
        LockGuard guard(*region, status);
        writeSharedWord(*region, kNoWatcher, status);
    }
    ASSERT_EQ(status.code, 0) << status.detailText();
    const auto start = std::chrono::steady_clock::now();
    std::promise<void> stopped;
    std::thread owner([&] {
        manager.stopAll();
        stopped.set_value();
    });
    if (stopped.get_future().wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "the owner waits for a watcher that was never told to stop\n");
        std::_Exit(1);
    }
    owner.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(closes, 0);
}

TEST_F(AutoCloseTest, DestroyingTheManagerStopsItsWatchers) {
    {
        AutoCloseManager local{kSessionInformationBaseName, mutex, watchers, signallers};
        local.setCloseFunction(recordClose, status);
        for (std::uint32_t handle : {3u, 1u, 2u}) {
            identity.sessionHandle = handle;
            local.startWatching(identity, status);
        }
        keepRegion();
        ASSERT_EQ(status.code, 0);
    }
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(word(), kStopped);
}

}  // namespace
}  // namespace qxslidtest
