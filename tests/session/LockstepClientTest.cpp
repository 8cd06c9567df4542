#include <new>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "platform/qxajel/testing/QxAjelTesting.h"
#include "session/LockstepCallbacks.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/session/LockstepSessionFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace library = qxajel::testing;

constexpr std::int32_t kNullParameter = static_cast<std::int32_t>(0xBFFF003C);
constexpr std::int32_t kP2PDestinationChannels = attributeId::kP2pDestinationChannels;
using attributeId::kOutputMode;

// The session lock as the driver API's exports would take it, recorded.
std::vector<std::string> lockCalls;
// The code `recordLock` returns. It is global, like the call list, because the lock functions are
// plain function pointers without a context.
std::int32_t lockAnswer = 0;

std::int32_t recordLock(std::uint32_t vi, std::uint16_t* callerHasLock) {
    // The suffix tells whether the caller passed a `callerHasLock` pointer; the expected entries
    // below have none, so a null pointer is what must arrive.
    lockCalls.push_back("lock " + std::to_string(vi) + (callerHasLock ? " with flag" : ""));
    return lockAnswer;
}

std::int32_t recordUnlock(std::uint32_t vi, std::uint16_t*) {
    lockCalls.push_back("unlock " + std::to_string(vi));
    return 0;
}

struct ScopedSessionLockFunctions {
    ScopedSessionLockFunctions() {
        // Clears what an earlier test left in the globals before the recorders are installed.
        lockCalls.clear();
        lockAnswer = 0;
        setSessionLockFunctions({&recordLock, &recordUnlock});
    }
    // Installs an empty set, so later tests do not go on recording here.
    ~ScopedSessionLockFunctions() { setSessionLockFunctions({}); }
};

// The library's scope opens before the session registers and closes after it unregistered.
struct LibraryFirst {
    library::ScopedSyncLibrary scope;
    ScopedSessionLockFunctions lockFunctions;
};

// Base classes are constructed in the order listed and destroyed in reverse. `LibraryFirst` must
// therefore stay in front of the fixture that owns the session.
class LockstepClientTest : public LibraryFirst, public test::LockstepSessionFixture {
protected:
    // Gives the library's view of `callerStatus`. The same status is used throughout a test, so an
    // error left in it affects the calls that follow.
    qxajel_Status* status() { return ajelch::libraryStatus(callerStatus); }

    qxerr::Status callerStatus;
};

TEST_F(LockstepClientTest, ASessionOnABoardRegistersEveryCallbackPairAndUnregistersWhenDestroyed) {
    EXPECT_THAT(library::registeredKeys(), ElementsAre(kHandle));
    library::Registration registration;
    ASSERT_TRUE(library::findRegistration(kHandle, registration));
    const qxajel_SessionCallbacks& blocks = registration.callbacks;
    for (const qxajel_CallbackPair& pair :
         {blocks.attributeController, blocks.controller, blocks.driverClient, blocks.lock, blocks.adjustment})
        EXPECT_TRUE(pair.functions != nullptr && pair.context != nullptr);
    // The lock callbacks get the session handle itself as their context, not a pointer to an
    // object.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.lock.context), kHandle);
    const qxajel_SessionCallbacksExtension& extension = registration.extension;
    // The session offers none of the extension callbacks and leaves both halves of those pairs
    // null.
    for (const qxajel_CallbackPair& pair :
         {extension.extension1, extension.extension2, extension.multiController})
        EXPECT_TRUE(pair.functions == nullptr && pair.context == nullptr);

    session.reset();
    EXPECT_THAT(library::registeredKeys(), IsEmpty());
    EXPECT_THAT(library::callLog(), ElementsAre(library::Call{"registerSession", kHandle},
                                                library::Call{"unregisterSession", kHandle}));
}

class SimulatedLockstepClientTest : public LibraryFirst, public test::LockstepSessionFixture {
protected:
    // Handle 0 stands for a session that must not register, so its whole life leaves the call log
    // empty.
    SimulatedLockstepClientTest() : test::LockstepSessionFixture(0) {}
};

TEST_F(SimulatedLockstepClientTest, ASessionWithoutHandleNeverCallsTheLibrary) {
    session.reset();
    EXPECT_THAT(library::callLog(), IsEmpty());
}

TEST_F(LockstepClientTest, TheLibraryReadsAndWritesTheSessionsAttributes) {
    // A null channel name asks for the device-wide attribute. An unsuitable channel, as in the
    // next line, answers false without putting an error in the status, which is still 0 below.
    EXPECT_TRUE(library::hasAttribute(kHandle, nullptr, attributeId::kInternalLockstepDelay, status()));
    EXPECT_FALSE(library::hasAttribute(kHandle, "2", kOutputMode, status()));
    library::setAttributeViReal64(kHandle, "", attributeId::kInternalLockstepDelay, 3e-9, status());
    EXPECT_EQ(sampleClockDelay(), 3e-9);
    EXPECT_EQ(library::getAttributeViReal64(kHandle, "", attributeId::kInternalLockstepDelay, status()),
              3e-9);
    EXPECT_EQ(callerStatus.code, 0);

    const char* texts[] = {"a", "b", "c"};
    library::setAttributeViStringArray(kHandle, "", kP2PDestinationChannels, texts, 3, status());
    EXPECT_EQ(library::getAttributeViString(kHandle, "", kP2PDestinationChannels, status()), "a,b,c");
    // With a count of zero the texts are ignored and the attribute becomes empty; read back as an
    // array, it gives one empty text.
    library::setAttributeViStringArray(kHandle, "", kP2PDestinationChannels, texts, 0, status());
    EXPECT_EQ(library::getAttributeViString(kHandle, "", kP2PDestinationChannels, status()), "");
    EXPECT_THAT(library::getAttributeViStringArray(kHandle, "", kP2PDestinationChannels, status()),
                ElementsAre(""));
    // Commas inside a text are not escaped. One text of ",a,,b," is stored as it is and comes back
    // as the two pieces "a" and "b".
    const char* pieces[] = {",a,,b,"};
    library::setAttributeViStringArray(kHandle, "", kP2PDestinationChannels, pieces, 1, status());
    EXPECT_THAT(library::getAttributeViStringArray(kHandle, "", kP2PDestinationChannels, status()),
                ElementsAre("a", "b"));
    EXPECT_EQ(callerStatus.code, 0);

    library::setAttributeViStringArray(kHandle, "", kP2PDestinationChannels, nullptr, 2, status());
    EXPECT_EQ(callerStatus.code, kNullParameter);
    // The constant spells out the same code: the lowest 32-bit integer plus 0x3FFF003C is
    // 0xBFFF003C.
    EXPECT_EQ(qxtest::errorConstantOf(callerStatus), "((-2147483647L-1)+0x3FFF003CL)");
    EXPECT_EQ(qxtest::orderedDataOf(callerStatus), "[]");
}

TEST_F(LockstepClientTest, AnAttributeOfAnotherTypeIsReportedWithItsIdentifierAndChannel) {
    // A failed read answers 0, so the caller must look at the status to tell it from a real value.
    EXPECT_EQ(library::getAttributeViUInt64(kHandle, "0", kOutputMode, status()), 0u);
    EXPECT_EQ(callerStatus.code, qxtest::kIviTypesDoNotMatch);
    EXPECT_EQ(qxtest::errorConstantOf(callerStatus), "errorWrongAttributeType");
    EXPECT_THAT(qxtest::orderedDataOf(callerStatus), HasSubstr(R"("usage":"kUsageTypeAttributeIdentifier")"));
    EXPECT_THAT(qxtest::orderedDataOf(callerStatus),
                HasSubstr(R"("usage":"kUsageTypeChannelName","value":"0")"));

    // `callerStatus` already holds an error and would stop the call, so a new status is needed.
    // Without a channel, the error detail has no channel entry.
    qxerr::Status deviceWide;
    library::getAttributeViUInt64(kHandle, "", attributeId::kInternalLockstepDelay,
                                  ajelch::libraryStatus(deviceWide));
    EXPECT_EQ(deviceWide.code, qxtest::kIviTypesDoNotMatch);
    EXPECT_THAT(qxtest::orderedDataOf(deviceWide), testing::Not(HasSubstr("kUsageTypeChannelName")));
}

TEST_F(LockstepClientTest, AnErrorAlreadyInTheStatusStopsEveryOperation) {
    // The controller is called directly, which shows that the callbacks themselves check the
    // incoming status.
    LockstepAttributeController controller(session.get());
    qxerr::Status::setCode(callerStatus, -1);
    bool exists = true;
    double value = 8.0;
    controller.hasAttribute("", attributeId::kInternalLockstepDelay, &exists, &callerStatus);
    controller.getAttributeViReal64("", attributeId::kInternalLockstepDelay, &value, &callerStatus);
    controller.setAttributeViReal64("", attributeId::kInternalLockstepDelay, 1e-9, &callerStatus);
    // The existence flag is written as false even when the call is stopped, while the value read
    // keeps its old 8.0.
    EXPECT_FALSE(exists);
    EXPECT_EQ(value, 8.0);
    EXPECT_EQ(sampleClockDelay(), 0.0);
    EXPECT_EQ(callerStatus.code, -1);

    // A positive code is a warning and does not stop the write.
    qxerr::Status warned;
    qxerr::Status::setCode(warned, 5);
    controller.setAttributeViReal64("", attributeId::kInternalLockstepDelay, 1e-9, &warned);
    EXPECT_EQ(sampleClockDelay(), 1e-9);
}

TEST_F(LockstepClientTest, AnExceptionInsideACallbackBecomesTheCallersStatus) {
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::int32_t code;
        const char* constant;
    };
    const std::vector<Case> cases = {
        {"allocation", [] { throw std::bad_alloc(); }, -52000, "Errors::outOfMemoryError"},
        {"standard", [] { throw std::runtime_error("wheels came off"); }, -52003,
         "Errors::internalSoftwareError"},
    };
    for (const Case& c : cases) {
        // The board runs `fault` inside the callback, and the exception has to end there as a
        // status code instead of travelling through the library.
        board->sync.fault = c.fault;
        // A new status for each case, since the error of the previous one would stop the step
        // before it reached the board.
        qxerr::Status caller;
        library::lockstepStep(kHandle, 1, ajelch::libraryStatus(caller));
        EXPECT_EQ(caller.code, c.code) << c.what;
        EXPECT_EQ(qxtest::errorConstantOf(caller), c.constant);
        EXPECT_THAT(caller.detailText(), HasSubstr(R"("std_exception_what":)")) << c.what;
    }
}

TEST_F(LockstepClientTest, TheReportedLockstepTimeIncludesTheCommittedDelayAndIsZeroOnFailure) {
    // The reported 5e-6 is the committed 1e-6 plus the 4e-6 that the board measures.
    session->getLockstepCommittedDelay()->seconds = 1e-6;
    EXPECT_DOUBLE_EQ(library::reportLockstepTime(kHandle, status()), 5e-6);
    EXPECT_THAT(log, ElementsAre("measureLockstepTime 1000"));

    // When the measurement fails, the answer is 0.0 and not the committed delay alone.
    board->sync.fault = [] { QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter); };
    EXPECT_EQ(library::reportLockstepTime(kHandle, status()), 0.0);
    EXPECT_EQ(callerStatus.code, -52005);
}

TEST_F(LockstepClientTest, TheLibraryCommitsAndMovesTheSampleClockAndIsRefusedTheReservedAdjustments) {
    // The stored delay ends at 5e-7, not at the 1.5e-6 asked for, and the settings are committed
    // as part of the call.
    library::adjustSampleClockDelay(kHandle, 1.5e-6, status());
    EXPECT_NEAR(sampleClockDelay(), 5e-7, 1e-18);
    EXPECT_THAT(log, Contains("commitSettings"));
    library::adjustLockstepDelay(kHandle, 3, status());
    EXPECT_THAT(log, Contains("adjustLockstepDelay 3 1000"));
    library::initiate(kHandle, status());
    EXPECT_EQ(state(), 8);
    // The test board's flag decides what `isDone` answers.
    board->done = true;
    EXPECT_TRUE(library::isDone(kHandle, status()));
    EXPECT_EQ(callerStatus.code, 0);

    library::Registration registration;
    ASSERT_TRUE(library::findRegistration(kHandle, registration));
    // The reserved functions are called straight from the registered table, with the context
    // registered beside it.
    const auto* adjustments =
        static_cast<const qxajel_AdjustmentFunctions*>(registration.callbacks.adjustment.functions);
    adjustments->reservedAdjustment1(registration.callbacks.adjustment.context, 1.0, 2.0, status());
    EXPECT_EQ(callerStatus.code, -52003);
    // The first refusal left an error in `callerStatus`; a second status proves that this refusal
    // sets its own.
    qxerr::Status second;
    adjustments->reservedAdjustment2(registration.callbacks.adjustment.context,
                                     ajelch::libraryStatus(second));
    EXPECT_EQ(second.code, -52003);
}

TEST_F(LockstepClientTest, TwoSessionsAreSynchronisedThroughTheLibraryUnderTheirSessionLocks) {
    // The log, board and expert are declared before the second session, so they are destroyed
    // after it. It shares the channel context and configuration lock with the fixture's session
    // but has its own board.
    test::CallLog otherLog;
    auto otherBoard = std::make_shared<test::LockstepBoard>(std::vector<std::uint32_t>{0, 1}, otherLog);
    // Makes the second session the slower one, at 4.3e-6.
    otherBoard->sync.measuredTime = 4.3e-6;
    test::RecordingExpert otherExpert(otherLog);
    auto other = std::make_shared<VelmarQXFgenSession>(context, lock, "Dev2", "/dev/qxvelmar1", "",
                                                       otherBoard, 8, 0x78DA);
    other->transitionAdapter().setExpert(&otherExpert);
    other->attributeRegistry()
        .getAttributeAs<iattr::AttributeInterface<double>>(attributeId::kLockstepFineAdjustmentPeriod, "")
        .setCoerced(1e-7);
    other->attributeRegistry()
        .getAttributeAs<iattr::AttributeInterface<unsigned int>>(attributeId::kLockstepAdcToFpgaRatio, "")
        .setCoerced(10);

    // Both handles go in one list, and its order is the order of the locks.
    library::synchronise({kHandle, 8}, status());
    EXPECT_EQ(callerStatus.code, 0);
    // All sessions are locked before the first is released, so no other caller can get in between
    // while the group is being aligned.
    EXPECT_THAT(lockCalls, ElementsAre("lock 7", "lock 8", "unlock 7", "unlock 8"));
    // The first session is delayed by the difference of the measured times, 3e-7, and the slower
    // one stays at 0.
    EXPECT_NEAR(sampleClockDelay(), 3e-7, 1e-15);
    EXPECT_NEAR(
        findPublicAPIAttribute<double>(other->attributeRegistry(), attributeId::kInternalLockstepDelay, "")
            .get(),
        0.0, 1e-15);
    // Checks that the steps and the commit happened, without fixing their order or excluding other
    // entries.
    EXPECT_THAT(log,
                testing::IsSupersetOf({"lockstepStep1", "lockstepStep2", "lockstepStep3", "commitSettings"}));
}

TEST(LockstepLockFunctions, TheLockIsReportedTakenOnlyWhenTheLockCallSucceeded) {
    ScopedSessionLockFunctions installed;
    struct Case {
        const char* what;
        std::uintptr_t handle;
        std::int32_t incoming;
        std::int32_t answer;
        bool locked;
        std::int32_t outgoing;
        std::vector<std::string> calls;
    };
    // The sign of the lock's answer decides: the positive 0x3FFA4001 is passed on as a warning and
    // the lock counts as taken, a negative code means it was not. Handle 0 takes no lock and
    // reports no error, and an error already in the status keeps the lock function from being
    // called.
    const std::vector<Case> cases = {
        {"taken", 7, 0, 0, true, 0, {"lock 7"}},
        {"taken with a warning", 7, 0, 0x3FFA4001, true, 0x3FFA4001, {"lock 7"}},
        {"refused", 7, 0, -1074130544, false, -1074130544, {"lock 7"}},
        {"no handle", 0, 0, 0, false, 0, {}},
        {"error already in the status", 7, -5, 0, false, -5, {}},
    };
    for (const Case& c : cases) {
        lockCalls.clear();
        lockAnswer = c.answer;
        qxerr::Status status;
        qxerr::Status::setCode(status, c.incoming);
        // Starts as the opposite of what is expected, so a function that leaves the flag alone
        // fails the case.
        bool locked = !c.locked;
        lockstepLockSession(reinterpret_cast<void*>(c.handle), &locked, ajelch::libraryStatus(status));
        EXPECT_EQ(locked, c.locked) << c.what;
        EXPECT_EQ(status.code, c.outgoing) << c.what;
        EXPECT_EQ(lockCalls, c.calls) << c.what;
    }

    lockCalls.clear();
    // One unlock is expected from the three calls below: an error already in the status or a null
    // handle keeps the unlock function from being called, and the null handle comes with a null
    // status as well.
    qxerr::Status failed;
    qxerr::Status::setCode(failed, -5);
    lockstepUnlockSession(reinterpret_cast<void*>(std::uintptr_t{7}), ajelch::libraryStatus(failed));
    lockstepUnlockSession(nullptr, nullptr);
    qxerr::Status clean;
    lockstepUnlockSession(reinterpret_cast<void*>(std::uintptr_t{7}), ajelch::libraryStatus(clean));
    EXPECT_THAT(lockCalls, ElementsAre("unlock 7"));
}

TEST(LockstepLockFunctions, WithoutInstalledLockFunctionsNoLockIsTaken) {
    // Removes any installed functions; asking for a lock is then an error with an explanation, not
    // a silent success.
    setSessionLockFunctions({});
    qxerr::Status status;
    // Starts as true, so the expected false must have been written by the call.
    bool locked = true;
    lockstepLockSession(reinterpret_cast<void*>(std::uintptr_t{7}), &locked, ajelch::libraryStatus(status));
    EXPECT_FALSE(locked);
    EXPECT_EQ(status.code, -52003);
    EXPECT_THAT(qxtest::orderedDataOf(status), HasSubstr("No session lock functions are installed."));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
