/*
 * Checks how the client and its wrapper behave when libqxajel.so cannot be loaded. The wrapper
 * reports the load failure in the caller's status, while the client raises it on registration and
 * stays quiet on unregistration and destruction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxerr/Exception.h"
#include "hardware/components/sync/ajel/AJELClient.h"
#include "hardware/components/sync/ajel/AJELClientInterfaceWrapper.h"
#include "tests/support/RaisedException.h"

// Nothing links the synchronisation library here and nothing points the loader at it.
namespace ajelch {
namespace {

using ::testing::HasSubstr;

constexpr AJELLockFunctions kNoLock = {nullptr, nullptr};

TEST(AJELWithoutLibrary, EveryWrapperOperationReportsTheLoadFailureWithoutACall) {
    ajel_wrapper::AJELClientInterfaceWrapperImpl wrapper;
    qxerr::Status status;
    EXPECT_EQ(wrapper.registerSessionGetKey(1, 1, nullptr, nullptr, nullptr, libraryStatus(status)), 0u);
    EXPECT_EQ(status.code, -52005);
    EXPECT_THAT(status.detailText(),
                HasSubstr(R"("qxdynlib_debug":{"debug":"failed to qxdynlib_load library",)"
                          R"("path":"libqxajel.so"})"));

    // A status that already holds an error keeps it: -1 survives instead of giving way to the
    // -52005 of the load failure.
    qxerr::Status earlier;
    qxerr::Status::setCode(earlier, -1);
    wrapper.unregisterSession(3, libraryStatus(earlier));
    EXPECT_EQ(earlier.code, -1);
}

TEST(AJELWithoutLibrary, RegistrationRaisesTheLoadFailureAndDestructionIsSilent) {
    AJELClientImpl client(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kNoLock, 8);
    EXPECT_EQ(qxtest::raisedCode([&] { client.registerSession(8); }), -52005);
    EXPECT_EQ(client.getSessionKey(), 8u);
    // The client is destroyed at the end of this body, so its destructor runs under the same
    // conditions.
    EXPECT_NO_THROW(client.unregisterSession());
}

}  // namespace
}  // namespace ajelch
