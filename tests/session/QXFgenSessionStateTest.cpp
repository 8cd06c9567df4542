/*
 * Follows the session through its states, seen here as 1 for configuring, 2 for verified, 4 for
 * committed and 8 for generating. Each test performs one or more transitions and compares the
 * resulting state and the exact order of board and expert calls in the shared log. The board's
 * calibration counter and done flag, and the expert's validation failure, are the inputs that a
 * test changes to steer a transition onto another path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using qxtest::kErrorDeviceIsRunning;
using qxtest::kErrorSoftwareFault;
using testing::ElementsAre;
using testing::IsEmpty;

// As a signed 32-bit value this is -1074118655, a negative code and therefore an error.
constexpr std::int32_t kValidationFailed = static_cast<std::int32_t>(0xBFFA4001);

class SessionStateTest : public test::SessionFixture {
protected:
    SessionStateTest() { build(); }

    // Takes a member pointer so that tests can name the operation directly. The session is
    // dereferenced first because shared_ptr has no operator for member pointers.
    std::int32_t raised(void (QXFgenSession::*operation)()) {
        return test::raisedCode([&] { ((*session).*operation)(); }, failure);
    }

    // Leaves the session in state 8 with an empty log, so later checks list only what follows the
    // start.
    void generate() {
        session->initiate();
        log.clear();
    }

    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(SessionStateTest, InitiateFromConfiguringVerifiesCommitsPreparesValidatesAndStarts) {
    session->initiate();
    EXPECT_THAT(log, ElementsAre("verify", "commitSettings", "prepareEngines", "readSelfCalibrationCounter",
                                 "validateBeforeInitiate", "startGeneration"));
    EXPECT_EQ(state(), 8);
    EXPECT_TRUE(session->isGenerating());
}

// The board's done flag is still false, so the start is refused before any recorded call is made,
// and the state number goes into the error's comment.
TEST_F(SessionStateTest, InitiateWhileStillGeneratingIsRefusedWithTheState) {
    generate();
    EXPECT_EQ(raised(&QXFgenSession::initiate), qxtest::kErrorDeviceIsRunning);
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "errorDeviceIsRunning");
    EXPECT_EQ(qxtest::orderedDataOf(*failure), R"([{"type":"comment","comment":"Session State: 8"}])");
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(state(), 8);
}

// The settings are still committed, so the restart skips verify and commitSettings; it stops the
// board and goes straight to preparing the engines.
TEST_F(SessionStateTest, InitiateAfterGenerationFinishedStopsTheBoardAndStartsAgain) {
    generate();
    board->done = true;
    session->initiate();
    EXPECT_THAT(log, ElementsAre("abortGeneration", "prepareEngines", "readSelfCalibrationCounter",
                                 "validateBeforeInitiate", "startGeneration"));
    EXPECT_EQ(state(), 8);
}

// Validation comes after the commit and the preparation. Its failure calls invokeEnginesMethod33
// in place of startGeneration, and the session stays at 4, so the commit is kept.
TEST_F(SessionStateTest, AFailingStartCheckLeavesTheSessionCommittedAndUndoesThePreparation) {
    expert.validationFailure = kValidationFailed;
    EXPECT_EQ(raised(&QXFgenSession::initiate), kValidationFailed);
    EXPECT_THAT(log, ElementsAre("verify", "commitSettings", "prepareEngines", "readSelfCalibrationCounter",
                                 "validateBeforeInitiate", "invokeEnginesMethod33"));
    EXPECT_EQ(state(), 4);
}

// The second commit still reads the calibration counter, finds it unchanged and has nothing more
// to do.
TEST_F(SessionStateTest, CommitFromConfiguringVerifiesAndCommitsOnceOnly) {
    session->commit();
    session->commit();
    EXPECT_THAT(log, ElementsAre("readSelfCalibrationCounter", "verify", "commitSettings",
                                 "readSelfCalibrationCounter"));
    EXPECT_EQ(state(), 4);
}

TEST_F(SessionStateTest, ACalibrationChangeMakesCommitUnverifyAndReloadBeforeCommitting) {
    session->commit();
    // The counter was 7 at the first commit. The difference to 9 forces the session down to
    // configuring, and the new data is loaded before the settings are verified again.
    board->calibrationValue = 9;
    log.clear();
    session->commit();
    EXPECT_THAT(log, ElementsAre("readSelfCalibrationCounter", "markSettingsUnverified",
                                 "reloadSelfCalibrationData", "verify", "commitSettings"));
    EXPECT_EQ(session->getCommittedHardwareValue(), 9u);
    EXPECT_EQ(state(), 4);
}

// Unlike commit, initiate prepares the engines before it reads the counter. On finding 9 in place
// of 7 it has to undo that preparation, reload, verify and commit, then prepare a second time; the
// second read matches and the start goes ahead.
TEST_F(SessionStateTest, ACalibrationChangeFoundByInitiateUndoesThePreparationAndStartsOver) {
    session->commit();
    board->calibrationValue = 9;
    log.clear();
    session->initiate();
    EXPECT_THAT(log, ElementsAre("prepareEngines", "readSelfCalibrationCounter", "invokeEnginesMethod33",
                                 "markSettingsUnverified", "reloadSelfCalibrationData", "verify",
                                 "commitSettings", "prepareEngines", "readSelfCalibrationCounter",
                                 "validateBeforeInitiate", "startGeneration"));
    EXPECT_EQ(session->getCommittedHardwareValue(), 9u);
    EXPECT_EQ(state(), 8);
}

// Abort calls invokeEnginesMethod33 even when nothing was started; abortGeneration is added in
// front only when the board was generating. A session that was generating ends up committed, not
// configuring.
TEST_F(SessionStateTest, AbortStopsAGeneratingBoardAndUndoesThePreparationInEveryState) {
    session->abort();
    EXPECT_THAT(log, ElementsAre("invokeEnginesMethod33"));
    generate();
    session->abort();
    EXPECT_THAT(log, ElementsAre("abortGeneration", "invokeEnginesMethod33"));
    EXPECT_EQ(state(), 4);
}

TEST_F(SessionStateTest, StepsDownCallTheBoardOnLeavingVerifiedOnly) {
    session->commit();
    log.clear();
    // The step from 4 to 2 makes no recorded call; the single entry checked below comes from the
    // step from 2 to 1.
    session->invalidateCommit();
    EXPECT_EQ(state(), 2);
    session->invalidateVerification();
    EXPECT_EQ(state(), 1);
    EXPECT_THAT(log, ElementsAre("markSettingsUnverified"));
    session->noOperation();
    EXPECT_EQ(state(), 1);
}

// The missing expert is reported as a raised error, and the state does not advance from 1.
TEST_F(SessionStateTest, WithoutAnExpertAStateStepIsASoftwareFault) {
    session->transitionAdapter().setExpert(nullptr);
    EXPECT_EQ(raised(&QXFgenSession::verify), qxtest::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "qxzyl::kErrorSoftwareFault");
    EXPECT_EQ(qxtest::orderedDataOf(*failure), "");
    EXPECT_EQ(state(), 1);
}

TEST_F(SessionStateTest, DestroyingAGeneratingSessionLeavesTheBoardGenerating) {
    generate();
    // The fixture still holds the board, so the log can show that ending the session brought no
    // abortGeneration.
    session.reset();
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
