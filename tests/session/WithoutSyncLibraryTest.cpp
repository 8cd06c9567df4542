#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/session/LockstepSessionFixture.h"

// Nothing links the synchronisation library here and nothing points the loader at it.
namespace qxVelmarQXFgenPlugin {
namespace {

class WithoutSyncLibraryTest : public test::LockstepSessionFixture {};

TEST_F(WithoutSyncLibraryTest, ASessionOnABoardOpensWorksAndClosesUnsynchronised) {
    session->computeSampleClockDelay(1.5e-6);
    EXPECT_NEAR(sampleClockDelay(), 5e-7, 1e-18);
    EXPECT_NO_THROW(session.reset());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
