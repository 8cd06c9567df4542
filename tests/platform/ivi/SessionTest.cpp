// Sessions: option strings, handles, the session lock across threads, disposal, logical names and the
// default setup, engine memory and the instrument error queue.
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {
namespace {

// Runs engine sessions through their whole life, from option string to disposal, and checks what
// each call returns at every stage. Sessions are named by handles that stop working once disposed
// of. The threading tests hold the session lock in one thread and watch another through atomics
// and promises, so the order of locking, signalling, sleeping and joining carries their meaning.
// The logical name tests register a fixture, resolve it to a resource and options, then create a
// session from those options.
ViBoolean booleanOf(ViSession vi, ViAttr id) {
    // 2 is neither VI_TRUE nor VI_FALSE, so a read that writes nothing cannot pass for either.
    ViBoolean value = 2;
    EXPECT_EQ(Ivi_GetAttributeViBoolean(vi, "", id, 0, &value), VI_SUCCESS);
    return value;
}

std::string driverSetupOf(ViSession vi) {
    ViChar text[256];
    // EXPECT is needed here, as ASSERT only works in functions returning void.
    EXPECT_EQ(Ivi_GetAttributeViString(vi, "", IVI_ATTR_DRIVER_SETUP, 0, sizeof text, text), VI_SUCCESS);
    return text;
}

// One row of the option test: the expected value must hold both right after creation and after a
// reset.
struct OptionCase {
    const char* options;
    ViAttr attribute;
    ViBoolean expected;
};

TEST(Session, OptionStringSetsTheInherentAttributes) {
    // The rows with an empty string pin the defaults. The others show that case and surrounding
    // spaces are ignored, that 1, True and VI_TRUE mean the same, and that a repeated option takes
    // its last value: "Simulate=0, Simulate=1" simulates.
    const OptionCase cases[] = {
        {"", IVI_ATTR_RANGE_CHECK, VI_TRUE},
        {"", IVI_ATTR_CACHE, VI_TRUE},
        {"", IVI_ATTR_SIMULATE, VI_FALSE},
        {"", IVI_ATTR_QUERY_INSTRUMENT_STATUS, VI_FALSE},
        {"Simulate=1", IVI_ATTR_SIMULATE, VI_TRUE},
        {" simulate = VI_TRUE , rangecheck=false", IVI_ATTR_RANGE_CHECK, VI_FALSE},
        {"Cache=0", IVI_ATTR_CACHE, VI_FALSE},
        {"QueryInstrStatus=True", IVI_ATTR_QUERY_INSTRUMENT_STATUS, VI_TRUE},
        {"RecordCoercions=1", IVI_ATTR_RECORD_COERCIONS, VI_TRUE},
        {"InterchangeCheck=TRUE", IVI_ATTR_INTERCHANGE_CHECK, VI_TRUE},
        {"Simulate=0, Simulate=1", IVI_ATTR_SIMULATE, VI_TRUE},
    };
    for (const OptionCase& c : cases) {
        EngineSession vi(c.options);
        EXPECT_EQ(booleanOf(vi, c.attribute), c.expected) << c.options << " / " << c.attribute;
        // Values from the option string do not count as set by the user.
        EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "", c.attribute), VI_FALSE) << c.options;
        // A reset gives back what the session was made with, whatever was set in between.
        Ivi_SetAttributeViBoolean(vi, "", c.attribute, 0, c.expected ? VI_FALSE : VI_TRUE);
        // With "Cache=0" the cache is switched on above, and the reset must give VI_FALSE, the
        // session's starting value, and not the general default VI_TRUE.
        EXPECT_EQ(Ivi_ResetAttribute(vi, "", c.attribute), VI_SUCCESS);
        EXPECT_EQ(booleanOf(vi, c.attribute), c.expected) << c.options << " / " << c.attribute << " reset";
    }
}

TEST(Session, DriverSetupTakesTheRestOfTheOptionString) {
    // DriverSetup swallows everything after its equals sign, commas included. The trailing
    // "Cache=0" is therefore plain text, and the cache keeps its default of VI_TRUE.
    EngineSession vi("Simulate=1, DriverSetup=model:6634 (2CH); channels:0,1, Cache=0");
    EXPECT_EQ(driverSetupOf(vi), "model:6634 (2CH); channels:0,1, Cache=0");
    EXPECT_EQ(booleanOf(vi, IVI_ATTR_CACHE), VI_TRUE);
    ViChar prefix[16];
    ASSERT_EQ(Ivi_GetAttributeViString(vi, "", IVI_ATTR_SPECIFIC_DRIVER_PREFIX, 0, sizeof prefix, prefix),
              VI_SUCCESS);
    EXPECT_STREQ(prefix, "qxFgen");
}

TEST(Session, BadOptionStringsCreateNoSession) {
    // Names must match in full, so "Simulation" is not taken for "Simulate". In the last row the
    // valid first option does not save the string from the bad second one.
    const std::pair<const char*, ViStatus> cases[] = {
        {"Simulate", IVI_ERROR_MISSING_OPTION_VALUE},   {"Simulate=", IVI_ERROR_MISSING_OPTION_VALUE},
        {"=1", IVI_ERROR_MISSING_OPTION_NAME},          {"Simulation=1", IVI_ERROR_BAD_OPTION_NAME},
        {"Simulate=maybe", IVI_ERROR_BAD_OPTION_VALUE}, {"Cache=1, Spy=1", IVI_ERROR_BAD_OPTION_NAME},
    };
    const std::size_t before = ivitesting::openSessionCount();
    for (const auto& [options, expected] : cases) {
        // Starts from a non-null handle, so the VI_NULL expected below has to be written by the
        // failing call.
        ViSession vi = 99;
        EXPECT_EQ(Ivi_SpecificDriverNew("qxFgen", options, &vi), expected) << options;
        EXPECT_EQ(vi, VI_NULL) << options;
    }
    // The count is compared after all the failures, so a session left behind by one of them would
    // show.
    EXPECT_EQ(ivitesting::openSessionCount(), before);
    EXPECT_EQ(Ivi_SpecificDriverNew("qxFgen", "", nullptr), IVI_ERROR_NULL_POINTER);
}

TEST(Session, UnknownAndDisposedHandlesAreRefused) {
    ViSession vi = VI_NULL;
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", "", &vi), VI_SUCCESS);
    ASSERT_EQ(Ivi_Dispose(vi), VI_SUCCESS);
    // Covers a handle that was valid once, the null handle and the largest 32-bit value; all three
    // must be refused alike.
    for (ViSession handle : {vi, ViSession{0}, ViSession{0xFFFFFFFF}}) {
        ViInt32 value = 0;
        EXPECT_EQ(Ivi_Dispose(handle), IVI_ERROR_INVALID_SESSION_HANDLE);
        EXPECT_EQ(Ivi_LockSession(handle, nullptr), IVI_ERROR_INVALID_SESSION_HANDLE);
        EXPECT_EQ(Ivi_GetAttributeViInt32(handle, "", IVI_ATTR_CHANNEL_COUNT, 0, &value),
                  IVI_ERROR_INVALID_SESSION_HANDLE);
        EXPECT_EQ(Ivi_ValidateSession(handle), IVI_ERROR_INVALID_SESSION_HANDLE);
        // These two calls return a boolean and no status, so a bad handle can only show as
        // VI_FALSE.
        EXPECT_EQ(Ivi_SessionIsAvailable(handle), VI_FALSE);
        EXPECT_EQ(Ivi_Simulating(handle), VI_FALSE);
    }
}

// Waits until a thread has been blocked for a while; the lock must still not be taken then.
constexpr auto kBlockedFor = std::chrono::milliseconds(50);

TEST(Session, LockIsRecursivePerThreadAndBlocksOtherThreads) {
    EngineSession vi;
    ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
    // The second lock from the same thread must not block; it adds a level that needs its own
    // unlock.
    ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
    std::atomic<bool> acquired{false};
    // Signals that the other thread is running, so the sleep measures waiting for the lock rather
    // than thread start-up.
    std::promise<void> started;
    std::thread other([&] {
        started.set_value();
        EXPECT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
        acquired = true;
        EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    });
    started.get_future().wait();
    std::this_thread::sleep_for(kBlockedFor);
    // The lock is still held here, so a slow machine cannot make this check fail; it could only
    // hide a fault.
    EXPECT_FALSE(acquired);
    ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    std::this_thread::sleep_for(kBlockedFor);
    EXPECT_FALSE(acquired) << "one of two nested locks is still held";
    ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    other.join();
    EXPECT_TRUE(acquired);
    // Both levels were given back above, so one more unlock reports that the session is not
    // locked.
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_ERROR_SESN_NLOCKED);
}

// A lock with a time limit waits for the holder as long as it is given, and holds nothing when it gives up.
TEST(Session, ALockWithinATimeGivesUpWhileAnotherThreadHoldsItAndNestsForItsHolder) {
    EngineSession vi;
    // A negative limit is a parameter error, not a request to wait without end.
    EXPECT_EQ(Ivi_LockSessionWithin(vi, -1), IVI_ERROR_INVALID_PARAMETER);
    // Two signals steer the holder: one tells the test that the lock is taken, the other tells the
    // holder that it may start letting go.
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder([&] {
        EXPECT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
        locked.set_value();
        release.get_future().wait();
        // Keeps the lock for another 50 ms after the signal, so that the long wait in the main
        // thread most likely begins while it is still held.
        std::this_thread::sleep_for(kBlockedFor);
        EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    });
    locked.get_future().wait();
    // A limit of 0 tries once and gives up. The next call waits 50 ms, which cannot succeed either
    // because the holder has not been told to release.
    EXPECT_EQ(Ivi_LockSessionWithin(vi, 0), VI_ERROR_TMO);
    EXPECT_EQ(Ivi_LockSessionWithin(vi, static_cast<ViInt32>(kBlockedFor.count())), VI_ERROR_TMO);
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_ERROR_SESN_NLOCKED) << "a lock that gave up holds nothing";
    release.set_value();
    // 60 seconds is far more than the holder's 50 ms, so a timeout here would mean that the
    // release did not wake the waiter.
    EXPECT_EQ(Ivi_LockSessionWithin(vi, 60000), VI_SUCCESS) << "the holder's release ends the wait";
    holder.join();
    // The calling thread already holds the lock, so even a limit of 0 succeeds and adds a level.
    // That makes two locks, two unlocks that succeed and a third that is refused.
    EXPECT_EQ(Ivi_LockSessionWithin(vi, 0), VI_SUCCESS);
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_ERROR_SESN_NLOCKED);
}

TEST(Session, EngineCallsOfAnotherThreadWaitForTheLockHolder) {
    EngineSession vi;
    ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
    std::atomic<bool> done{false};
    std::thread other([&] {
        // This thread never asks for the lock itself; the attribute call has to wait for it on its
        // own.
        EXPECT_EQ(Ivi_SetAttributeViBoolean(vi, "", IVI_ATTR_CACHE, 1, VI_FALSE), VI_SUCCESS);
        done = true;
    });
    std::this_thread::sleep_for(kBlockedFor);
    EXPECT_FALSE(done);
    ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    other.join();
    // Read after the join, so the other thread's write is complete.
    EXPECT_EQ(booleanOf(vi, IVI_ATTR_CACHE), VI_FALSE);
}

TEST(Session, CallerHasLockTakesAndGivesBackTheLockOnlyOnce) {
    EngineSession vi;
    ViBoolean hasLock = VI_FALSE;
    // With the flag at VI_FALSE the lock is really taken and the flag becomes VI_TRUE.
    ASSERT_EQ(Ivi_LockSession(vi, &hasLock), VI_SUCCESS);
    EXPECT_EQ(hasLock, VI_TRUE);
    // The flag already says VI_TRUE, so no second level is added; that is why a single unlock is
    // enough below.
    ASSERT_EQ(Ivi_LockSession(vi, &hasLock), VI_SUCCESS);
    ASSERT_EQ(Ivi_UnlockSession(vi, &hasLock), VI_SUCCESS);
    EXPECT_EQ(hasLock, VI_FALSE);
    // The flag is VI_FALSE by now, so this unlock gives nothing back and still succeeds. The plain
    // unlock after it confirms that no level is left.
    ASSERT_EQ(Ivi_UnlockSession(vi, &hasLock), VI_SUCCESS);
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_ERROR_SESN_NLOCKED);
}

TEST(Session, DisposeWaitsForTheLockHolderAndThenTheHandleIsGone) {
    ViSession vi = VI_NULL;
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", "", &vi), VI_SUCCESS);
    ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
    std::atomic<bool> disposed{false};
    std::thread other([&] {
        // Must block while the main thread holds the lock, and succeed once it is released.
        EXPECT_EQ(Ivi_Dispose(vi), VI_SUCCESS);
        disposed = true;
    });
    std::this_thread::sleep_for(kBlockedFor);
    EXPECT_FALSE(disposed);
    ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    other.join();
    EXPECT_EQ(Ivi_ValidateSession(vi), IVI_ERROR_INVALID_SESSION_HANDLE);
}

TEST(Session, ADisposeByTheLockHolderEndsTheSessionForItsLaterCallsToo) {
    ViSession vi = VI_NULL;
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", "", &vi), VI_SUCCESS);
    ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
    // The holder may dispose without unlocking first; waiting for its own lock would be a
    // deadlock.
    ASSERT_EQ(Ivi_Dispose(vi), VI_SUCCESS);
    EXPECT_EQ(Ivi_ValidateSession(vi), IVI_ERROR_INVALID_SESSION_HANDLE);
    // The unlock that would balance the lock gets the handle error, not the not-locked one,
    // because the session no longer exists.
    EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), IVI_ERROR_INVALID_SESSION_HANDLE);
}

// A driver's close takes the session lock, lets go of it and disposes of the session; the auto-close
// watcher may close the same session at that moment. The last unlock must not touch the session that
// another thread disposes of right after it.
TEST(Session, ThreadsClosingOneSessionAtOnceEachFindItWholeOrGone) {
    constexpr int kRounds = 40;
    constexpr int kClosers = 9;  // eight application threads and the auto-close watcher
    for (int round = 0; round < kRounds; ++round) {
        ViSession vi = VI_NULL;
        ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", "", &vi), VI_SUCCESS);
        std::atomic<int> disposed{0};
        std::vector<std::thread> closers;
        for (int closer = 0; closer < kClosers; ++closer) {
            closers.emplace_back([&] {
                // The lock fails when another closer has already disposed of the session, so the
                // unlock belongs only to a lock that succeeded.
                if (Ivi_LockSession(vi, nullptr) == VI_SUCCESS)
                    Ivi_UnlockSession(vi, nullptr);
                if (Ivi_Dispose(vi) == VI_SUCCESS)
                    ++disposed;
            });
        }
        for (std::thread& closer : closers)
            closer.join();
        // Of the nine closers in a round exactly one may succeed in disposing; the others must see
        // an invalid handle.
        EXPECT_EQ(disposed, 1);
        EXPECT_EQ(Ivi_ValidateSession(vi), IVI_ERROR_INVALID_SESSION_HANDLE);
    }
}

TEST(Session, CallbacksMayTakeTheSessionLockAgain) {
    EngineSession vi;
    DriverModel model;
    addDriverAttribute(vi);
    // Static, so that the lambda can reach it without a capture; only a lambda without captures
    // converts to the plain function pointer a callback needs.
    static ViSession session;
    session = vi;
    auto relocking = [](ViSession, ViSession, ViConstString channel, ViAttr id, ViInt32 value) -> ViStatus {
        EXPECT_EQ(Ivi_LockSession(session, nullptr), VI_SUCCESS);
        const ViStatus status = driverWrite(session, 0, channel, id, value);
        EXPECT_EQ(Ivi_UnlockSession(session, nullptr), VI_SUCCESS);
        return status;
    };
    ASSERT_EQ(Ivi_SetAttrWriteCallbackViInt32(vi, kChannelAttr, relocking), VI_SUCCESS);
    // Taken before the set call, so the callback's own lock nests inside one this thread already
    // holds. A lock that did not nest would hang here.
    ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
    EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "0", kChannelAttr, 1, 4), VI_SUCCESS);
    ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
    // The write went through the relocking callback, which passes 4 on to the driver model.
    EXPECT_EQ(model.at("0", kChannelAttr).value, 4);
}

// Returns a fresh copy on each call, so a test can change the name, driver prefix or default setup
// without affecting the others.
ivitesting::LogicalName fixtureName() {
    ivitesting::LogicalName name;
    name.name = "MyFgen";
    name.resourceDescriptor = "PXI1Slot3";
    name.driverPrefix = "qxFgen";
    name.optionString = "Simulate=1, Cache=1, DriverSetup=model:6634 (1CH)";
    name.spy = true;
    // Attribute name, channel and value, all as text; the value arrives at the driver as the
    // integer 42 on channel "1".
    name.defaultSetup = {{"QXFGEN_ATTR_TEST", "1", "42"}};
    return name;
}

TEST(Session, LogicalNamesResolveWithTheCallersOptionsOnTop) {
    ivitesting::ScopedLogicalName fixture(fixtureName());
    ViChar resource[IVI_MAX_RESOURCE_NAME_BUF_SIZE];
    ViChar options[IVI_MAX_RESOURCE_NAME_BUF_SIZE];
    ViBoolean isLogical = VI_FALSE;
    // The name is found regardless of case. The caller's "cache=0" replaces the stored Cache=1 in
    // its place and with the stored spelling, while the other options stay as configured.
    ASSERT_EQ(Ivi_GetInfoFromResourceName("myfgen", "cache=0", resource, options, &isLogical), VI_SUCCESS);
    EXPECT_STREQ(resource, "PXI1Slot3");
    EXPECT_STREQ(options, "Simulate=1, Cache=0, DriverSetup=model:6634 (1CH)");
    EXPECT_EQ(isLogical, VI_TRUE);

    // A name that is not configured is passed through with the caller's options and is reported as
    // not logical.
    ASSERT_EQ(Ivi_GetInfoFromResourceName("PXI1Slot2", "Simulate=1", resource, options, &isLogical),
              VI_SUCCESS);
    EXPECT_STREQ(resource, "PXI1Slot2");
    EXPECT_STREQ(options, "Simulate=1");
    EXPECT_EQ(isLogical, VI_FALSE);
    ASSERT_EQ(Ivi_GetInfoFromResourceName("PXI1Slot2", "", resource, options, nullptr), VI_SUCCESS);

    // As many characters as the buffer holds, which leaves no room for the terminator: one too
    // long.
    const std::string tooLong(IVI_MAX_RESOURCE_NAME_BUF_SIZE, 'x');
    EXPECT_EQ(Ivi_GetInfoFromResourceName(tooLong.c_str(), "", resource, options, nullptr),
              IVI_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Ivi_GetInfoFromResourceName("MyFgen", "Bogus=1", resource, options, nullptr),
              IVI_ERROR_BAD_OPTION_NAME);
    ViStatus primary = VI_SUCCESS;
    ViStatus secondary = VI_SUCCESS;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE];
    // No session exists for this failure, so the details are read with VI_NULL from the calling
    // thread's error information.
    EXPECT_EQ(Ivi_GetErrorInfo(VI_NULL, &primary, &secondary, elaboration), VI_SUCCESS);
    EXPECT_EQ(primary, IVI_ERROR_BAD_OPTION_NAME);
    EXPECT_STREQ(elaboration, "Option name: 'Bogus'") << "the thread's information names the option";
    EXPECT_EQ(Ivi_GetInfoFromResourceName("MyFgen", "Simulate=", resource, options, nullptr),
              IVI_ERROR_MISSING_OPTION_VALUE);
    EXPECT_EQ(Ivi_GetErrorInfo(VI_NULL, &primary, &secondary, elaboration), VI_SUCCESS);
    EXPECT_STREQ(elaboration, "Option name: 'Simulate'") << "an option without its value is named too";

    ViBoolean spying = VI_FALSE;
    EXPECT_EQ(Ivi_GetSpyingFromLogicalName("MYFGEN", &spying), VI_SUCCESS);
    EXPECT_EQ(spying, VI_TRUE);
    EXPECT_EQ(Ivi_GetSpyingFromLogicalName("Nobody", &spying), IVI_ERROR_RESOURCE_UNKNOWN);
}

TEST(Session, DefaultSetupOfTheLogicalNameReachesTheDriverWithoutUserAuthorship) {
    ivitesting::ScopedLogicalName fixture(fixtureName());
    ViChar resource[IVI_MAX_RESOURCE_NAME_BUF_SIZE];
    ViChar options[IVI_MAX_RESOURCE_NAME_BUF_SIZE];
    // Resolving comes first, as the session is created from the options it returns. That session
    // then reports the logical name, although the test never hands it the name.
    ASSERT_EQ(Ivi_GetInfoFromResourceName("MyFgen", "", resource, options, nullptr), VI_SUCCESS);
    EngineSession vi(options);
    DriverModel model;
    addDriverAttribute(vi);
    ViChar logicalName[32];
    ASSERT_EQ(Ivi_GetAttributeViString(vi, "", IVI_ATTR_LOGICAL_NAME, 0, sizeof logicalName, logicalName),
              VI_SUCCESS);
    EXPECT_STREQ(logicalName, "MyFgen");
    // Has to follow the adding of the attribute, because the default setup refers to it by name.
    ASSERT_EQ(Ivi_ApplyDefaultSetup(vi), VI_SUCCESS);
    EXPECT_EQ(model.at("1", kChannelAttr).value, 42);
    // The value comes from configuration, so it must not look like a user's setting.
    EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "1", kChannelAttr), VI_FALSE);

    // This session was made without resolving a logical name, so applying the default setup
    // succeeds and does nothing. The recorded calls still hold only the one write from the first
    // session.
    EngineSession plain("Simulate=1");
    EXPECT_EQ(Ivi_ApplyDefaultSetup(plain), VI_SUCCESS);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"write 1 42"}));
}

TEST(Session, DefaultSetupNamingAnUnknownAttributeOrValueIsRefused) {
    auto name = fixtureName();
    // The last row gives the attribute as a number in text form, which is accepted in place of a
    // name.
    const std::pair<ivitesting::DefaultSetupEntry, ViStatus> cases[] = {
        {{"NO_SUCH_ATTRIBUTE", "", "1"}, IVI_ERROR_UNKNOWN_DEFAULT_SETUP_ATTR},
        {{"IVI_ATTR_CACHE", "", "often"}, IVI_ERROR_INVALID_DEFAULT_SETUP_VAL},
        {{"1050004", "", "0"}, VI_SUCCESS},
    };
    for (const auto& [entry, expected] : cases) {
        // Set before the fixture is built from the name, so each round registers exactly one
        // entry.
        name.defaultSetup = {entry};
        ivitesting::ScopedLogicalName fixture(name);
        ViChar resource[IVI_MAX_RESOURCE_NAME_BUF_SIZE];
        ViChar options[IVI_MAX_RESOURCE_NAME_BUF_SIZE];
        ASSERT_EQ(Ivi_GetInfoFromResourceName("MyFgen", "", resource, options, nullptr), VI_SUCCESS);
        EngineSession vi(options);
        EXPECT_EQ(Ivi_ApplyDefaultSetup(vi), expected) << entry.attribute;
    }
}

TEST(Session, LogicalNameListsAreFilteredSortedAndDisposed) {
    auto second = fixtureName();
    second.name = "AnotherFgen";
    auto foreign = fixtureName();
    foreign.name = "SomeDmm";
    foreign.driverPrefix = "qxDmm";
    ivitesting::ScopedLogicalName a(fixtureName()), b(second), c(foreign);
    ViInt32 count = 0;
    ViAddr list = nullptr;
    // Three names are registered but only two use this driver prefix; "SomeDmm" is filtered out.
    ASSERT_EQ(Ivi_GetLogicalNamesList("qxFgen", &count, &list), VI_SUCCESS);
    ASSERT_EQ(count, 2);
    ViChar name[32];
    // A size of 0 with no buffer asks for the space needed: "AnotherFgen" has 11 characters, plus
    // the terminator makes 12.
    EXPECT_EQ(Ivi_GetNthLogicalName(list, 1, 0, nullptr), 12);
    // Indexes start at 1. "AnotherFgen" was registered after "MyFgen" but comes first because the
    // list is sorted.
    ASSERT_EQ(Ivi_GetNthLogicalName(list, 1, sizeof name, name), VI_SUCCESS);
    EXPECT_STREQ(name, "AnotherFgen");
    // The list has two names, so index 3 is past its end.
    EXPECT_EQ(Ivi_GetNthLogicalName(list, 3, sizeof name, name), IVI_ERROR_INDEX_IS_TOO_HIGH);
    EXPECT_EQ(Ivi_DisposeLogicalNamesList(list), VI_SUCCESS);
    EXPECT_EQ(Ivi_GetNthLogicalName(list, 1, sizeof name, name), IVI_ERROR_UNKNOWN_MEMORY_PTR);
}

TEST(Session, EngineMemoryBelongsToTheSession) {
    EngineSession vi;
    ViAddr block = nullptr;
    ASSERT_EQ(Ivi_Alloc(vi, 64, &block), VI_SUCCESS);
    ASSERT_NE(block, nullptr);
    // Looks at the last of the 64 bytes, which must come zeroed from the engine.
    EXPECT_EQ(static_cast<unsigned char*>(block)[63], 0);
    EXPECT_EQ(Ivi_Free(vi, block), VI_SUCCESS);
    // A second free of the same block is reported as an unknown pointer.
    EXPECT_EQ(Ivi_Free(vi, block), IVI_ERROR_UNKNOWN_MEMORY_PTR);
    EXPECT_EQ(Ivi_Alloc(vi, 0, &block), IVI_ERROR_INVALID_PARAMETER);
    ASSERT_EQ(Ivi_Alloc(vi, 8, &block), VI_SUCCESS);  // left for Ivi_Dispose
}

TEST(Session, InstrumentErrorQueueIsFirstInFirstOut) {
    EngineSession vi;
    ASSERT_EQ(Ivi_QueueInstrSpecificError(vi, -3, "overheat"), VI_SUCCESS);
    ASSERT_EQ(Ivi_QueueInstrSpecificError(vi, -4, "overrange"), VI_SUCCESS);
    ViInt32 size = 0;
    ASSERT_EQ(Ivi_InstrSpecificErrorQueueSize(vi, &size), VI_SUCCESS);
    EXPECT_EQ(size, 2);
    ViInt32 code = 0;
    ViChar message[IVI_MAX_MESSAGE_BUF_SIZE];
    // The oldest error comes out first: -3 was queued before -4.
    ASSERT_EQ(Ivi_DequeueInstrSpecificError(vi, &code, message), VI_SUCCESS);
    EXPECT_EQ(code, -3);
    EXPECT_STREQ(message, "overheat");
    // "overrange" is still queued at this point, so the clear has something to remove.
    ASSERT_EQ(Ivi_ClearInstrSpecificErrorQueue(vi), VI_SUCCESS);
    // Reading an empty queue is not an error; it gives code 0 and an empty message.
    ASSERT_EQ(Ivi_DequeueInstrSpecificError(vi, &code, message), VI_SUCCESS);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(message, "");
}

}  // namespace
}  // namespace ivitest
