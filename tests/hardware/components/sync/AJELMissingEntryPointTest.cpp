/*
 * Checks what happens when the synchronisation library lacks one of the functions the client
 * needs. The first test looks at the resolved entry points directly, and the second shows the same
 * failure reaching a caller who registers a session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxerr/Exception.h"
#include "hardware/components/sync/ajel/AJELClient.h"
#include "hardware/components/sync/ajel/AJELClientFunctionsInitializer.h"
#include "platform/qxajel/testing/QxAjelTesting.h"
#include "tests/support/RaisedException.h"

// Linked with the synchronisation library's build that lacks qxajel_getRefTimestamp.
namespace ajelch {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A fragment of the JSON detail, matched as a substring so that other fields around it do not
// matter.
constexpr char kMissingSymbolDetail[] =
    R"("qxdynlib_debug":{"debug":"failed to get symbol","qxdynlib_symbol":"qxajel_getRefTimestamp"})";

TEST(AJELLibraryMissingAnEntryPoint, TheEntriesAfterTheMissingOneStayUnresolved) {
    ajel_wrapper::AJELEntryPoints entries;
    // Construction alone fills the entry points. It stops at the first symbol that cannot be
    // found, so registerRemoteSession stays null as well.
    ajel_wrapper::AJELClientFunctionsInitializerImpl initializer(entries);
    EXPECT_NE(entries.registerSession, nullptr);
    EXPECT_NE(entries.unregisterSession, nullptr);
    EXPECT_EQ(entries.getRefTimestamp, nullptr);
    EXPECT_EQ(entries.registerRemoteSession, nullptr);

    qxerr::Status status;
    // Starts from a positive code to show that the load failure replaces it.
    qxerr::Status::setCode(status, 1);
    EXPECT_FALSE(initializer.checkFunctionsLoaded(status));
    EXPECT_EQ(status.code, -52005);
    EXPECT_THAT(status.detailText(), HasSubstr(kMissingSymbolDetail));
}

TEST(AJELLibraryMissingAnEntryPoint, RegistrationFailsNamingTheEntryAndNothingReachesTheLibrary) {
    qxajel::testing::ScopedSyncLibrary library;
    const AJELLockFunctions noLock = {nullptr, nullptr};
    AJELClientImpl client(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, noLock, 4);
    // Registration needs a different function from the missing one, yet it is refused with the
    // load error before any library call is made.
    const qxtest::Raised refused = qxtest::raisedBy([&] { client.registerSession(4); });
    EXPECT_EQ(refused.code, -52005);
    EXPECT_THAT(refused.detail, HasSubstr(kMissingSymbolDetail));
    EXPECT_THAT(qxajel::testing::callLog(), IsEmpty());
}

}  // namespace
}  // namespace ajelch
