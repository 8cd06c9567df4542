/*
 * Tests a state machine that climbs from configuring through verified and committed to generating,
 * and calls a step on its target for each change. A recording target notes the steps and can fail
 * chosen ones, so a test compares the calls made, the state reached and the error raised. Three
 * parameterized suites cover the normal transitions, the operations refused while the hardware
 * runs, and steps that fail on the way. Each of their cases first climbs to its starting state
 * with reach, then arranges the target and calls one operation through a member pointer.
 */
#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace amiss {
namespace {

using Calls = std::vector<std::string>;

// Records each step it is asked for and fails the steps named in `failing`.
class RecordingTarget : public SessionStateTransitionInterface, public HardwareIsDoneInterface {
public:
    void verify() override { step("verify"); }
    void unverify() override { step("unverify"); }
    void commit() override { step("commit"); }
    void uncommit() override { step("uncommit"); }
    void initiate() override { step("initiate"); }
    void abort() override { step("abort"); }
    bool isHardwareDone() override { return done; }

    Calls calls;
    std::set<std::string> failing;
    bool done = false;

private:
    void step(const std::string& name) {
        // The step is noted before it may throw, so a failing step still appears in the expected
        // calls.
        calls.push_back(name);
        if (failing.count(name))
            throw std::runtime_error(name);
    }
};

using Operation = void (SmartSessionStateTransition::*)();

class SmartSessionStateTransitionTest : public ::testing::Test {
protected:
    // Climbs to `state` and forgets the calls that took.
    void reach(SessionState state) {
        // The comparisons rely on the states being numbered in climbing order. For kCommitted the
        // first two conditions hold, giving verify and commit. The target must not be set to fail
        // yet, or the climb itself would throw.
        if (state >= kVerified)
            machine.verify();
        if (state >= kCommitted)
            machine.commit();
        if (state >= kGenerating)
            machine.initiate();
        target.calls.clear();
    }

    // Declared before the machine, which refers to it throughout its life.
    RecordingTarget target;
    // The target serves twice: it carries out the steps and answers whether the hardware is done.
    SmartSessionStateTransition machine{qxtest::kErrorDeviceIsRunning, target, target};
};

TEST_F(SmartSessionStateTransitionTest, NewMachineIsConfiguring) {
    EXPECT_EQ(machine.getState(), kConfiguring);
}

// One row of the table: the starting state, the hardware's answer, the operation, and the steps
// and final state that must follow. Empty calls mean that the operation is accepted but has
// nothing to do.
struct TransitionCase {
    const char* name;
    SessionState from;
    bool done;
    Operation operation;
    Calls expectedCalls;
    SessionState expectedState;
};

class TransitionTest : public SmartSessionStateTransitionTest,
                       public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, CallsTheStepsInOrderAndEndsInTheState) {
    const TransitionCase& c = GetParam();
    reach(c.from);
    // Set after the climb, so the answer affects just the operation under test.
    target.done = c.done;
    (machine.*c.operation)();
    EXPECT_EQ(target.calls, c.expectedCalls);
    EXPECT_EQ(machine.getState(), c.expectedState);
}

using M = SmartSessionStateTransition;
// A generation whose hardware is done is closed with abort first, which leads back to kCommitted,
// and the operation goes on from there: initiate then calls "abort", "initiate", and unverify
// calls "abort", "uncommit", "unverify". Abort itself does not need the hardware to be done. From
// configuring, initiate supplies the missing verify and commit.
INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTest,
    ::testing::Values(
        TransitionCase{"VerifyFromVerified", kVerified, false, &M::verify, {}, kVerified},
        TransitionCase{"VerifyFromCommitted", kCommitted, false, &M::verify, {}, kCommitted},
        TransitionCase{"VerifyWhileGenerating", kGenerating, false, &M::verify, {}, kGenerating},
        TransitionCase{"InitiateFromConfiguring",
                       kConfiguring,
                       false,
                       &M::initiate,
                       {"verify", "commit", "initiate"},
                       kGenerating},
        TransitionCase{
            "InitiateWhileDone", kGenerating, true, &M::initiate, {"abort", "initiate"}, kGenerating},
        TransitionCase{
            "CommitFromConfiguring", kConfiguring, false, &M::commit, {"verify", "commit"}, kCommitted},
        TransitionCase{"CommitFromCommitted", kCommitted, false, &M::commit, {}, kCommitted},
        TransitionCase{"CommitWhileDone", kGenerating, true, &M::commit, {"abort"}, kCommitted},
        TransitionCase{
            "UnverifyFromCommitted", kCommitted, false, &M::unverify, {"uncommit", "unverify"}, kConfiguring},
        TransitionCase{"UnverifyWhileDone",
                       kGenerating,
                       true,
                       &M::unverify,
                       {"abort", "uncommit", "unverify"},
                       kConfiguring},
        TransitionCase{"UncommitFromVerified", kVerified, false, &M::uncommit, {}, kVerified},
        TransitionCase{
            "UncommitWhileDone", kGenerating, true, &M::uncommit, {"abort", "uncommit"}, kVerified},
        TransitionCase{"AbortFromConfiguring", kConfiguring, false, &M::abort, {}, kConfiguring},
        TransitionCase{"AbortFromCommitted", kCommitted, false, &M::abort, {}, kCommitted},
        TransitionCase{"AbortWhileRunning", kGenerating, false, &M::abort, {"abort"}, kCommitted}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

class RefusalTest : public SmartSessionStateTransitionTest,
                    public ::testing::WithParamInterface<Operation> {};

TEST_P(RefusalTest, ChangeWhileRunningIsRefusedAndChangesNothing) {
    // The target's done flag keeps its default of false, so the machine counts as still running.
    reach(kGenerating);
    qxerr::Status caught;
    qxtest::expectThrows([&] { (machine.*GetParam())(); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorDeviceIsRunning);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "errorDeviceIsRunning");
    // The error data names the state in which the call was refused; kGenerating is reported by its
    // number.
    EXPECT_EQ(qxtest::orderedDataOf(caught), R"([{"type":"comment","comment":"Session State: 8"}])");
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(machine.getState(), kGenerating);
}

// Verify and abort are left out because both are accepted while running: verify does nothing, and
// abort ends the generation.
INSTANTIATE_TEST_SUITE_P(EveryCheckedOperation, RefusalTest,
                         ::testing::Values(&M::unverify, &M::commit, &M::uncommit, &M::initiate));

// Here failing names the steps that throw, and expectedFailure the one whose error must come out.
// They differ in number when several steps fail.
struct FailureCase {
    const char* name;
    SessionState from;
    std::set<std::string> failing;
    Operation operation;
    std::string expectedFailure;
    Calls expectedCalls;
    SessionState expectedState;
};

class FailureTest : public SmartSessionStateTransitionTest,
                    public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, FailingStepRaisesItsErrorAndLeavesTheStateReached) {
    const FailureCase& c = GetParam();
    reach(c.from);
    // Lets the rows that start in kGenerating get past the running check to the abort step. With
    // false they would be refused before any step was called.
    target.done = true;
    target.failing = c.failing;
    try {
        (machine.*c.operation)();
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(failure.what(), c.expectedFailure);
    }
    EXPECT_EQ(target.calls, c.expectedCalls);
    EXPECT_EQ(machine.getState(), c.expectedState);
}

// Climbing stops at the failing step: when commit fails, the state stays kVerified and initiate is
// not called. Descending counts a step as taken even when it throws, so a failed uncommit still
// ends in kVerified. In the unverify row both abort and unverify fail, yet all three steps run,
// the state ends in kConfiguring and the first error, from abort, is the one raised.
INSTANTIATE_TEST_SUITE_P(
    Table, FailureTest,
    ::testing::Values(
        FailureCase{"InitiateWhoseCommitFails",
                    kConfiguring,
                    {"commit"},
                    &M::initiate,
                    "commit",
                    {"verify", "commit"},
                    kVerified},
        FailureCase{"UnverifyKeepsDescendingAndRaisesTheFirstFailure",
                    kGenerating,
                    {"abort", "unverify"},
                    &M::unverify,
                    "abort",
                    {"abort", "uncommit", "unverify"},
                    kConfiguring},
        FailureCase{"UncommitWhoseStepFails",
                    kCommitted,
                    {"uncommit"},
                    &M::uncommit,
                    "uncommit",
                    {"uncommit"},
                    kVerified},
        FailureCase{
            "CommitWhoseAbortFails", kGenerating, {"abort"}, &M::commit, "abort", {"abort"}, kCommitted},
        FailureCase{"InitiateWhoseAbortFailsDoesNotInitiate",
                    kGenerating,
                    {"abort"},
                    &M::initiate,
                    "abort",
                    {"abort"},
                    kCommitted}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The flag changes after the machine was built, so the answer has to be fetched on each call and
// not remembered.
TEST_F(SmartSessionStateTransitionTest, HardwareDoneIsAskedOfTheSource) {
    EXPECT_FALSE(machine.isHardwareDone());
    target.done = true;
    EXPECT_TRUE(machine.isHardwareDone());
}

// What a builder's setter hooks do while verify resolves the tree: read the state, then step back to
// configuring, on the thread that holds the machine.
TEST_F(SmartSessionStateTransitionTest, AVerifyStepThatReachesTheMachineAgainEndsVerified) {
    struct ReenteringTarget : RecordingTarget {
        void verify() override {
            RecordingTarget::verify();
            stateSeen = machine->getState();
            // The state rises to kVerified only after the step returns. Here it is still
            // kConfiguring, so this nested call finds nothing to undo and records no step, and the
            // outer verify then completes the climb.
            machine->unverify();
        }
        SmartSessionStateTransition* machine = nullptr;
        std::int32_t stateSeen = 0;
    } reentering;
    SmartSessionStateTransition own{qxtest::kErrorDeviceIsRunning, reentering, reentering};
    // Target and machine refer to each other, so the pointer can be set only once the machine
    // exists, and it must be set before verify uses it.
    reentering.machine = &own;
    own.verify();
    EXPECT_EQ(reentering.stateSeen, kConfiguring);
    EXPECT_EQ(reentering.calls, Calls{"verify"});
    EXPECT_EQ(own.getState(), kVerified);
}

}  // namespace
}  // namespace amiss
