/*
 * Checks how a client registers its callback objects with the synchronisation library under a
 * session key, and how it gives that key up again. The library's testing interface shows what was
 * registered, logs the calls by key and can be told to fail a named call. Several tests put the
 * client in an inner block, because its destructor also unregisters and the log must be read after
 * that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxerr/Exception.h"
#include "hardware/components/sync/ajel/AJELCallShims.h"
#include "hardware/components/sync/ajel/AJELClient.h"
#include "platform/qxajel/testing/QxAjelTesting.h"
#include "tests/hardware/components/sync/AJELFakes.h"
#include "tests/support/RaisedException.h"

namespace ajelch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace library = qxajel::testing;

// Reports through its output that no lock was taken.
void lockNothing(void*, bool* locked, qxajel_Status*) {
    *locked = false;
}
void unlockNothing(void*, qxajel_Status*) {}

// The first test looks for these two addresses in the registration.
constexpr AJELLockFunctions kLockFunctions = {&lockNothing, &unlockNothing};

class AJELClientTest : public ::testing::Test {
protected:
    // Builds a client with an attribute controller as its only callback object. The returned
    // temporary is constructed directly in the caller's variable, so no extra destructor run adds
    // an unregistration to the log.
    AJELClientImpl makeClient(std::uint32_t handle) {
        return AJELClientImpl(nullptr, &controller, nullptr, nullptr, nullptr, nullptr, nullptr,
                              kLockFunctions, handle);
    }

    // Declared first, so it is set up before the other members and torn down after them. Clients
    // are locals of the test bodies and are gone before that.
    library::ScopedSyncLibrary scope;
    test::CallLog log;
    // Keeps a reference to the log, which therefore has to be declared before it.
    test::RecordingAttributeController controller{log};
};

TEST_F(AJELClientTest, ARegistrationHandsOverThePairsOfThePresentObjectsAndTheLockPair) {
    AJELClientImpl client(nullptr, &controller, nullptr, nullptr, nullptr, nullptr, nullptr, kLockFunctions,
                          42);
    client.registerSession(42);
    EXPECT_EQ(client.getSessionKey(), 42u);

    library::Registration registration;
    ASSERT_TRUE(library::findRegistration(42, registration));
    EXPECT_EQ(registration.version, 0x01000000u);
    EXPECT_EQ(registration.minimumVersion, 0x01000000u);
    const AJELSessionCallbacks& blocks = registration.callbacks;
    EXPECT_EQ(blocks.attributeController.functions, &lockstepAttributeControllerFunctions());
    EXPECT_EQ(blocks.attributeController.context, &controller);
    // An object that the client was not given must show up as a pair of nulls, not as a table with
    // a null context.
    for (const AJELCallbackPair& absent : {blocks.controller, blocks.driverClient, blocks.adjustment}) {
        EXPECT_EQ(absent.functions, nullptr);
        EXPECT_EQ(absent.context, nullptr);
    }
    const auto* lock = static_cast<const AJELLockFunctions*>(blocks.lock.functions);
    EXPECT_EQ(lock->lock, &lockNothing);
    EXPECT_EQ(lock->unlock, &unlockNothing);
    // The lock's context is the session number itself carried in a pointer, not an address to be
    // followed.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.lock.context), 42u);
    // The extension block is handed over even though all of its pairs are null.
    EXPECT_TRUE(registration.extensionGiven);
    const AJELSessionCallbacksExtension& extension = registration.extension;
    for (const AJELCallbackPair& pair :
         {extension.extension1, extension.extension2, extension.multiController})
        EXPECT_TRUE(pair.functions == nullptr && pair.context == nullptr);

    // Goes through the library by key: 42 leads to the registered table and context, and so to the
    // recording controller.
    qxerr::Status status;
    EXPECT_TRUE(library::hasAttribute(42, "0", 5, libraryStatus(status)));
    EXPECT_THAT(log, ElementsAre("hasAttribute 0 5"));
}

// The first unregistration comes before any registration and must not reach the library. The
// second resets the key to 0, which leaves the destructor nothing to do, so the log holds just one
// unregistration.
TEST_F(AJELClientTest, UnregisteringDropsTheKeyOnceAndNothingIsCalledWithoutOne) {
    {
        AJELClientImpl client = makeClient(9);
        client.unregisterSession();
        client.registerSession(9);
        client.unregisterSession();
        EXPECT_EQ(client.getSessionKey(), 0u);
        EXPECT_THAT(library::registeredKeys(), IsEmpty());
    }
    EXPECT_THAT(library::callLog(),
                ElementsAre(library::Call{"registerSession", 9}, library::Call{"unregisterSession", 9}));
}

// The key is kept even though registration failed, so the destructor still makes an unregistration
// call for 5.
TEST_F(AJELClientTest, ALibraryRefusalIsRaisedAndTheKeyKeptForTheDestructor) {
    library::failCall("registerSession", -250999);
    {
        AJELClientImpl client = makeClient(5);
        EXPECT_EQ(qxtest::raisedCode([&] { client.registerSession(5); }), -250999);
        EXPECT_EQ(client.getSessionKey(), 5u);
    }
    // The destructor's unregistration is refused by the library in turn, silently.
    EXPECT_THAT(library::callLog(),
                ElementsAre(library::Call{"registerSession", 5}, library::Call{"unregisterSession", 5}));
}

TEST_F(AJELClientTest, TheLibraryCanHandOutTheKey) {
    // Starts with handle 0, so the key checked below can only have come from the library.
    AJELClientImpl client = makeClient(0);
    client.registerSessionGetKey();
    EXPECT_EQ(client.getSessionKey(), 0x10000000u);
    EXPECT_EQ(client.getRefTimestamp(1, 2, nullptr, nullptr), 0u);
    // The same call that just returned normally must now raise the library's error as an
    // exception.
    library::failCall("getRefTimestamp", -250998);
    EXPECT_THROW(client.getRefTimestamp(1, 2, nullptr, nullptr), qxerr::Exception);
}

}  // namespace
}  // namespace ajelch
