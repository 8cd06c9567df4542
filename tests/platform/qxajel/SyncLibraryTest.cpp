/*
 * Drives the qxajel library with fake sessions and checks registration, error reporting, exported
 * symbols and the synchronising run. Each FakeSession is handed over as the context pointer of its
 * callback tables, so the static lambdas find their way back to it and append to a log shared
 * through the fixture. A session therefore needs its log pointer set before the library can call
 * it, which add does just before registering. The order of entries in that log is what the
 * synchronising tests assert on.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/common/LibraryStatus.h"
#include "platform/qxajel/qxajel.h"
#include "platform/qxajel/testing/QxAjelTesting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace control = qxajel::testing;

// A status as callers pass it: its detail grows through its own callback.
struct CallerStatus : qxplatform::OwnedStatus<qxajel_Status> {
    // A null detail reads as empty text, because building a std::string from a null pointer is
    // undefined.
    std::string text() const { return detail ? detail : ""; }
};

// A session as the library sees it: lock functions and a driver client over one record of what happened.
struct FakeSession {
    std::string name;
    double lockstepTime = 0.0;
    // A negative value makes the fake lock fail with that code. Zero or above means the lock is
    // taken.
    std::int32_t lockAnswer = 0;
    // Not owned. It must be set before any callback runs, since record dereferences it without a
    // check.
    std::vector<std::string>* log = nullptr;
    // Starts at -1.0 to mean "never adjusted", which stays distinct from a real adjustment by 0.0.
    double adjustedBy = -1.0;

    void record(const std::string& what) { log->push_back(name + " " + what); }
};

// The cast holds only because callbacksOf stores the address of a FakeSession as the context in
// each table it fills.
FakeSession& fakeOf(void* context) {
    return *static_cast<FakeSession*>(context);
}

const qxajel_LockFunctions kFakeLock = {
    [](void* session, bool* locked, qxajel_Status* status) {
        // The attempt is recorded before its outcome is decided, so a refused lock still shows up
        // in the log, but with no matching unlock.
        fakeOf(session).record("lock");
        *locked = fakeOf(session).lockAnswer >= 0;
        if (fakeOf(session).lockAnswer < 0)
            status->code = fakeOf(session).lockAnswer;
    },
    [](void* session, qxajel_Status*) { fakeOf(session).record("unlock"); },
};

void recordStep(void* context, const char* step) {
    fakeOf(context).record(step);
}

// The four step callbacks only leave a trace of their order. The fifth returns the time that the
// session's fake was given, from which the adjustments follow.
const qxajel_DriverClientFunctions kFakeDriverClient = {
    [](void* c, uint32_t, qxajel_Status*) { recordStep(c, "step1"); },
    [](void* c, uint32_t, qxajel_Status*) { recordStep(c, "step2"); },
    [](void* c, uint32_t, qxajel_Status*) { recordStep(c, "step3"); },
    [](void* c, uint32_t, qxajel_Status*) { recordStep(c, "step4"); },
    [](void* c, qxajel_Word, qxajel_Word, qxajel_Word, qxajel_Status*) { return fakeOf(c).lockstepTime; },
};

// Only the delay is kept, and the second double is ignored. The null entries are slots these tests
// provide no function for.
const qxajel_AdjustmentFunctions kFakeAdjustment = {
    nullptr,
    [](void* c, double delay, double, qxajel_Status*) { fakeOf(c).adjustedBy = delay; },
    nullptr,
    nullptr,
};

qxajel_SessionCallbacks callbacksOf(FakeSession& session) {
    // Value initialisation leaves every table that is not set below null. The contexts point at
    // the caller's session, which has to outlive its registration.
    qxajel_SessionCallbacks callbacks{};
    callbacks.lock = {&kFakeLock, &session};
    callbacks.driverClient = {&kFakeDriverClient, &session};
    callbacks.adjustment = {&kFakeAdjustment, &session};
    return callbacks;
}

class SyncLibraryTest : public ::testing::Test {
protected:
    void add(std::uint32_t key, FakeSession& session) {
        // Linked to the fixture's log first, so the session can record from the first callback on.
        session.log = &log;
        const qxajel_SessionCallbacks callbacks = callbacksOf(session);
        qxajel_registerSession(key, 1, 1, &callbacks, nullptr, nullptr, &status);
    }

    // Declared first, so it is set up before the status and the log and torn down after them.
    control::ScopedSyncLibrary library;
    CallerStatus status;
    std::vector<std::string> log;
};

TEST(SyncLibraryExports, TheDevelopmentLinkReachesTheVersionedLibraryWithEveryEntryPoint) {
    // RTLD_NOLOAD loads nothing: the handle is non-null only if the versioned library is already
    // in the process. Opening the link name must then give the same handle, which shows that both
    // names lead to one loaded object. Both opens add a reference, hence the two dlclose calls.
    void* versioned = ::dlopen("libqxajel.so.1", RTLD_NOW | RTLD_NOLOAD);
    void* byLink = ::dlopen(QXAJEL_LIBRARY_NAME, RTLD_NOW);
    ASSERT_NE(versioned, nullptr);
    EXPECT_EQ(byLink, versioned);
    std::vector<std::string> missing;
// Expanded once per entry of QXAJEL_ENTRY_POINTS and uses only the name: registerSession becomes a
// lookup of "qxajel_registerSession".
#define QXAJEL_CHECK_EXPORT(name, Result, parameters, arguments) \
    if (!::dlsym(byLink, "qxajel_" #name))                       \
        missing.push_back(#name);
    QXAJEL_ENTRY_POINTS(QXAJEL_CHECK_EXPORT)
#undef QXAJEL_CHECK_EXPORT
    ::dlclose(byLink);
    ::dlclose(versioned);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty vector.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(SyncLibraryTest, RegistrationsAreKeptByKeyUntilUnregistered) {
    FakeSession session{"a"};
    session.log = &log;
    const qxajel_SessionCallbacks callbacks = callbacksOf(session);
    const qxajel_SessionCallbacksExtension extension{};
    qxajel_registerSession(7, 0x01000000, 0x01000000, &callbacks, &extension, nullptr, &status);
    const std::uint32_t handedOut = qxajel_registerSessionGetKey(1, 1, &callbacks, nullptr, nullptr, &status);
    const std::uint32_t next = qxajel_registerSessionGetKey(1, 1, &callbacks, nullptr, nullptr, &status);
    EXPECT_EQ(status.code, 0);
    // Keys the library hands out start at 0x10000000 and count up by one, well away from the 7
    // chosen by the caller.
    EXPECT_EQ(handedOut, 0x10000000u);
    EXPECT_EQ(next, 0x10000001u);
    EXPECT_THAT(control::registeredKeys(), ElementsAre(7u, handedOut, next));

    control::Registration registration;
    ASSERT_TRUE(control::findRegistration(7, registration));
    EXPECT_EQ(registration.version, 0x01000000u);
    EXPECT_TRUE(registration.extensionGiven);
    EXPECT_EQ(registration.callbacks.lock.context, &session);

    qxajel_unregisterSession(7, &status);
    EXPECT_FALSE(control::findRegistration(7, registration));
    EXPECT_EQ(status.code, 0);
}

TEST_F(SyncLibraryTest, RefusalsAreReportedIntoTheCallersStatus) {
    FakeSession session{"a"};
    const qxajel_SessionCallbacks callbacks = callbacksOf(session);
    struct Case {
        const char* what;
        std::function<void(qxajel_Status*)> call;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        {"same key twice",
         [&](qxajel_Status* s) {
             // The first call has to succeed and leave the status clean. Only the second one finds
             // key 3 taken.
             qxajel_registerSession(3, 1, 1, &callbacks, nullptr, nullptr, s);
             qxajel_registerSession(3, 1, 1, &callbacks, nullptr, nullptr, s);
         },
         qxajel_ErrorSessionExists},
        {"no callbacks",
         [](qxajel_Status* s) { qxajel_registerSession(4, 1, 1, nullptr, nullptr, nullptr, s); },
         qxajel_ErrorInvalidArgument},
        {"unknown key", [](qxajel_Status* s) { qxajel_unregisterSession(99, s); },
         qxajel_ErrorUnknownSession},
        {"remote session", [](qxajel_Status* s) { qxajel_unregisterRemoteSession(1, s); },
         qxajel_ErrorNotSupported},
        {"call into an unknown session", [](qxajel_Status* s) { control::lockstepStep(42, 1, s); },
         qxajel_ErrorUnknownSession},
    };
    for (const Case& c : cases) {
        // A fresh status per case is needed, since an error left from the previous case would stop
        // the next call before it did anything.
        CallerStatus caller;
        c.call(&caller);
        EXPECT_EQ(caller.code, c.code) << c.what;
        EXPECT_THAT(caller.text(), HasSubstr(R"({"qxajel_debug":{"code":)")) << c.what;
        // text() reads up to the first null, so the marker in the buffer's last byte is checked by
        // index.
        EXPECT_EQ(caller.detail[caller.capacity - 1], 'J') << c.what;
    }
}

TEST_F(SyncLibraryTest, AnErrorAlreadyInTheStatusOrAnArmedFaultStopsTheCall) {
    FakeSession session{"a"};
    const qxajel_SessionCallbacks callbacks = callbacksOf(session);
    // With an error already in the status the call neither registers the session nor enters the
    // call log.
    status.code = -1;
    qxajel_registerSession(5, 1, 1, &callbacks, nullptr, nullptr, &status);
    EXPECT_TRUE(control::registeredKeys().empty());
    EXPECT_TRUE(control::callLog().empty());

    CallerStatus failing;
    // Armed without a count, the fault hits one call only: the next registration of the same key
    // succeeds. Unlike the call stopped by its status, the faulted one is logged, which gives two
    // equal records at the end.
    control::failCall("registerSession", -7777);
    qxajel_registerSession(5, 1, 1, &callbacks, nullptr, nullptr, &failing);
    EXPECT_EQ(failing.code, -7777);
    EXPECT_TRUE(control::registeredKeys().empty());
    CallerStatus next;
    qxajel_registerSession(5, 1, 1, &callbacks, nullptr, nullptr, &next);
    EXPECT_EQ(next.code, 0);
    EXPECT_THAT(control::callLog(),
                ElementsAre(control::Call{"registerSession", 5}, control::Call{"registerSession", 5}));
}

TEST_F(SyncLibraryTest, SynchronisingLocksStepsMeasuresAndMovesEachSessionToTheLatest) {
    FakeSession a{"a", 2e-6};
    FakeSession b{"b", 5e-6};
    add(1, a);
    add(2, b);
    control::synchronise({1, 2}, &status);
    EXPECT_EQ(status.code, 0);
    // Each phase finishes for all sessions before the next begins, and the unlocks follow the
    // order of the locks.
    EXPECT_THAT(log, ElementsAre("a lock", "b lock", "a step1", "b step1", "a step2", "b step2", "a step3",
                                 "b step3", "a unlock", "b unlock"));
    // The latest time is b's 5e-6, so a moves by 5e-6 - 2e-6 = 3e-6 and b by 0. The comparison
    // allows for the rounding of that subtraction.
    EXPECT_DOUBLE_EQ(a.adjustedBy, 3e-6);
    EXPECT_DOUBLE_EQ(b.adjustedBy, 0.0);
}

TEST_F(SyncLibraryTest, ALockThatFailsStopsTheRunAndOnlyTakenLocksAreReleased) {
    FakeSession a{"a"};
    FakeSession b{"b"};
    b.lockAnswer = -1074003951;
    add(1, a);
    add(2, b);
    control::synchronise({1, 2}, &status);
    EXPECT_EQ(status.code, -1074003951);
    // b's attempt is logged but refused, so only a is unlocked and no step runs for either
    // session.
    EXPECT_THAT(log, ElementsAre("a lock", "b lock", "a unlock"));
    EXPECT_EQ(a.adjustedBy, -1.0);
}

}  // namespace
