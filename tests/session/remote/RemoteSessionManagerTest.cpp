// The remote-session hook: the entry-point names it records.
#include <gtest/gtest.h>

#include "session/remote/RemoteSessionManager.h"

namespace nQXMIRemote100 {
namespace {

// The prefix is put in front of fixed suffixes, so "qxFgen_" gives "qxFgen_AllocateServer". The
// session number, resource and library name come back as passed, and no entry point is called
// here.
TEST(RemoteSessionManager, NamesTheEntryPointsFromThePrefix) {
    RemoteSessionManager manager(7, "PXI1Slot2", "libqxFgen.so", "qxFgen_");
    EXPECT_EQ(manager.session(), 7);
    EXPECT_EQ(manager.resourceName(), "PXI1Slot2");
    EXPECT_EQ(manager.libraryName(), "libqxFgen.so");
    EXPECT_EQ(manager.allocateName(), "qxFgen_AllocateServer");
    EXPECT_EQ(manager.freeName(), "qxFgen_FreeServer");
    EXPECT_EQ(manager.revokeName(), "qxFgen_RevokeControl");
}

}  // namespace
}  // namespace nQXMIRemote100
