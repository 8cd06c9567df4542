/*
 * Covers a routing library that loads but has one symbol absent: the binding keeps the entries it
 * resolved and reports the gap in its status, while a session raises that same status when used.
 */
#include <dlfcn.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxdynlib/AutoLib.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "rocout/RoCoLib.h"
#include "rocout/RoCoSession.h"
#include "tests/rocout/RoutingTestSupport.h"

// Linked with the routing library's build that lacks qxrocoapi_showRoute.
namespace rocout {
namespace {

using ::testing::HasSubstr;

constexpr char kMissingSymbolDetail[] =
    R"("qxdynlib_debug":{"debug":"failed to get symbol","qxdynlib_symbol":"qxrocoapi_showRoute"})";

TEST(RoutingLibraryMissingAnEntryPoint, TheOtherEntriesAreBoundAndTheLoadFails) {
    qxerr::Status status;
    qxdynlib::AutoLibWithInterface<qxrocoapi::dynlib::RoCoLib> library(QXROCOAPI_LIBRARY_NAME,
                                                                       RTLD_NOW | RTLD_GLOBAL, status);
    // The count runs over the QXROCOAPI_ENTRY_POINTS list, so this number has to follow when an
    // entry is added there or removed.
    EXPECT_EQ(test::boundEntryCount(library.table()), 56);
    EXPECT_FALSE(library.table().showRouteAvailable());
    EXPECT_EQ(status.code, -52005);
    EXPECT_THAT(status.detailText(), HasSubstr(kMissingSymbolDetail));
}

TEST(RoutingLibraryMissingAnEntryPoint, TheSessionTreatsTheLibraryAsUnusable) {
    qxrocoapi::testing::ScopedRoutingLibrary library({"PFI0"});
    {
        RoCoSession session;
        const test::Raised raised = test::raisedBy([&] { session.validateTerminalURI("/Dev1/PFI0"); });
        EXPECT_EQ(raised.code, -52005);
        EXPECT_THAT(raised.detail, HasSubstr(kMissingSymbolDetail));
    }
    // The empty log shows that the error is raised before the library is entered at all: not even
    // createSession was called.
    EXPECT_TRUE(qxrocoapi::testing::callLog().empty());
}

}  // namespace
}  // namespace rocout
