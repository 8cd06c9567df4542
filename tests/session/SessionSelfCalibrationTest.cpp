/*
 * Runs self-calibration on a simulated session and checks how the procedure's status becomes a
 * raised code and a state change.
 */
#include <gtest/gtest.h>

#include "platform/qxselfcalengine/testing/SelfCalEngineTesting.h"
#include "session/VelmarQXFgenSession.h"
#include "tests/experts/RaisedCode.h"

// Self-calibration through the self-calibration library, loaded by name, over the run-time engine stand-in
// whose procedure status a test sets.
namespace qxVelmarQXFgenPlugin {
namespace {

// Reports success for whatever device name it is given, so opening a device does not decide the
// outcome.
std::int32_t openAnyDevice(const char*) {
    return 0;
}

class SessionSelfCalibrationTest : public ::testing::Test {
protected:
    SessionSelfCalibrationTest() {
        qxselfcalengine_testing_setDeviceOpener(openAnyDevice);
        session = makeSimulatedVelmarQXFgenSession(context, lock, 0x78DA);
        // Starting from verified (2) makes both outcomes visible: a return to configuring reads 1,
        // and an untouched state reads 2.
        session->verify();
    }

    std::int32_t state() { return session->getStateAccessor()->getState(); }

    // Declared first, so the engine exists before the constructor body uses it and is destroyed
    // after the other members.
    const qxselfcalengine::testing::ScopedEngine engine;
    ChanCapInfo table{std::vector<std::int32_t>{0, 1}};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    std::shared_ptr<VelmarQXFgenSession> session;
    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(SessionSelfCalibrationTest, AWarningCompletesAndReturnsTheSessionToConfiguring) {
    // The 4 picks the entry point, matched again below, and the positive status 5 counts as a
    // warning, so nothing is raised and the code is 0.
    qxselfcalengine_testing_setStatus(4, 5);
    EXPECT_EQ(test::raisedCode([&] { session->selfCalibrate(); }, failure), 0);
    EXPECT_EQ(state(), 1);
    const auto calls = qxselfcalengine::testing::calls();
    // Stops the test here if the count is wrong, since the lines below index the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].entryPoint, 4);
    // A simulated session has no device path.
    EXPECT_EQ(calls[0].text, "");
}

TEST_F(SessionSelfCalibrationTest, AnErrorOfTheProcedureIsRaisedAndLeavesTheStateAlone) {
    // A negative status is an error: it is raised with its code unchanged.
    qxselfcalengine_testing_setStatus(4, -1074118654);
    EXPECT_EQ(test::raisedCode([&] { session->selfCalibrate(); }, failure), -1074118654);
    EXPECT_EQ(state(), 2);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
