/*
 * Checks the generation state machine and the adapter that turns its transitions into board
 * commands. Recording participants and a recording provider write into one shared log, so a test
 * can compare the order of calls across objects as well as the resulting state. The manager moves
 * through idle, configured, committed and generating; it refuses a transition that comes too early
 * before it reaches a participant. The second fixture puts the adapter in front of a recording
 * board and looks at the commands sent and at how failures come back.
 */
#include "qxwgen/hwControl/StateManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "qxwgen/hwControl/TransitionableCommandControl.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/qxwgen/support/RecordingCommandControl.h"

namespace qxwgen {
namespace {

using Log = std::vector<std::string>;

// A participant and receiver that writes what reaches it into a shared log.
class RecordingParticipant : public TransitionableInterface,
                             public SettingReceiverInterface,
                             public HWTraitReceiverInterface {
public:
    RecordingParticipant(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    void configure(bool flag) override { step(flag ? "configure(true)" : "configure(false)"); }
    void commit() override { step("commit"); }
    void initiate() override { step("initiate"); }
    void reset() override { step("reset"); }
    void abort() override { step("abort"); }
    void receiveSettings(const GenerationSettings&) override { step("receiveSettings"); }
    // The step comes before the copy, so a failure injected here leaves the earlier received value
    // in place.
    void receiveFullSettings(const GenerationSettings& settings) override {
        step("receiveFullSettings");
        received = settings;
    }
    void receiveTraits(const HWTraits& traits) override {
        step("receiveTraits");
        traitsReceived = traits;
    }

    // Holds step names without the participant's name but with the argument, such as "initiate" or
    // "configure(true)".
    std::set<std::string> failing;
    GenerationSettings received;
    HWTraits traitsReceived{};

private:
    // Logs before it throws, so a failing call still appears in the log as the last thing that
    // happened.
    void step(const std::string& what) {
        log_.push_back(name_ + "." + what);
        if (failing.count(what))
            throw std::runtime_error(what);
    }

    std::string name_;
    Log& log_;
};

class RecordingProvider : public SettingProviderInterface, public HWTraitProviderInterface {
public:
    explicit RecordingProvider(Log& log) : log_(log) {}
    void provideSettings(GenerationSettings& out) override { out = settings; }
    void provideFullSettings(GenerationSettings& out) override {
        log_.push_back("provideFullSettings");
        out = settings;
    }
    // The two log texts tell a fresh read from the board apart from a request for the traits
    // already kept.
    void getHWTraits(HWTraits& out, bool refresh) override {
        log_.push_back(refresh ? "getHWTraits(refresh)" : "getHWTraits");
        out = traits;
    }

    GenerationSettings settings;
    HWTraits traits{};

private:
    Log& log_;
};

class StateManagerTest : public ::testing::Test {
protected:
    StateManagerTest() {
        provider.settings.primingWords = 77;
        provider.settings.fullSettingsFlag = 1;
        provider.traits.samplesPerMemoryWord = 16;
    }

    // Takes a pointer to a member without parameters, so it suits commit and initiate but not
    // configure, which needs a flag.
    void expectStateError(void (StateManager::*transition)(), std::uint32_t code, const char* constant,
                          const char* debugText) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { (manager.*transition)(); }, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(code));
        EXPECT_EQ(qxtest::errorConstantOf(caught), constant);
        EXPECT_EQ(qxtest::memberText(caught.detail, "qxwgen_debug"), debugText);
        EXPECT_EQ(qxtest::orderedDataOf(caught), "");
    }

    // The log comes first because the provider and participants keep a reference to it, and the
    // manager comes last because it is given pointers to them. Members are built in this order and
    // destroyed in reverse.
    Log log;
    RecordingProvider provider{log};
    RecordingParticipant first{"first", log};
    RecordingParticipant second{"second", log};
    // Trait receivers are listed as second, first, the reverse of the participants, so the log
    // shows that each list is walked in its own order.
    StateManager manager{{&first, &second}, &provider, {&first}, &provider, {&second, &first}};
};

// Settings and traits have to arrive before the first participant is configured, since a
// participant may need them for that step.
TEST_F(StateManagerTest, ConfigureHandsOnSettingsAndKeptTraitsThenConfiguresEveryParticipant) {
    manager.configure(true);
    EXPECT_EQ(log,
              (Log{"provideFullSettings", "first.receiveFullSettings", "getHWTraits", "second.receiveTraits",
                   "first.receiveTraits", "first.configure(true)", "second.configure(true)"}));
    EXPECT_EQ(first.received, provider.settings);
    EXPECT_EQ(second.traitsReceived, provider.traits);
    EXPECT_EQ(manager.getState(), kStateConfigured);
}

// The empty log shows that the refusal comes before a participant is called, so nothing has to be
// undone.
TEST_F(StateManagerTest, CommitOnANewManagerIsRefused) {
    expectStateError(&StateManager::commit, 0xBFFA82AE, "qxwgen_errors::kErrorGenerationUnconfigured",
                     "generation must be configured");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager.getState(), kStateIdle);
}

TEST_F(StateManagerTest, InitiateWithoutCommitIsRefused) {
    manager.configure(false);
    log.clear();
    expectStateError(&StateManager::initiate, 0xBFFA82AF, "qxwgen_errors::kErrorInitiateNotCalled",
                     "generation is not prepared for initiate");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager.getState(), kStateConfigured);
}

// Row and state numbers are the same: 0 idle, 1 configured, 2 committed, 3 generating. Configure
// is accepted from each state, commit needs at least configured and initiate at least committed.
// Abort falls back to configured, except from idle, where it stays.
TEST_F(StateManagerTest, StateTableOfEveryTransition) {
    using Transition = void (*)(StateManager&);
    const Transition configure = [](StateManager& m) { m.configure(false); };
    const Transition commit = [](StateManager& m) { m.commit(); };
    const Transition initiate = [](StateManager& m) { m.initiate(); };
    const Transition reset = [](StateManager& m) { m.reset(); };
    const Transition abort = [](StateManager& m) { m.abort(); };
    const std::vector<Transition> reach[] = {
        {}, {configure}, {configure, commit}, {configure, commit, initiate}};
    // Negative, so it cannot equal a state number; the signed 64-bit type also holds an unsigned
    // 32-bit state without changing its value.
    constexpr std::int64_t kRefused = -1;
    // Rows: from state; columns: configure, commit, initiate, reset, abort.
    const std::int64_t expected[4][5] = {
        {1, kRefused, kRefused, 0, 0},
        {1, 2, kRefused, 0, 1},
        {1, 2, 3, 0, 1},
        {1, 2, 3, 0, 1},
    };
    const Transition transitions[] = {configure, commit, initiate, reset, abort};
    for (std::uint32_t from = 0; from < 4; ++from) {
        for (std::size_t column = 0; column < 5; ++column) {
            // A fresh manager for each cell, because the transition under test changes the state
            // the next cell would start from.
            StateManager subject{{&first}, &provider, {}, &provider, {}};
            for (Transition step : reach[from])
                step(subject);
            ASSERT_EQ(subject.getState(), from);
            if (expected[from][column] == kRefused) {
                EXPECT_THROW(transitions[column](subject), qxerr::Exception) << from << "/" << column;
                EXPECT_EQ(subject.getState(), from);
            } else {
                transitions[column](subject);
                EXPECT_EQ(subject.getState(), expected[from][column]) << from << "/" << column;
            }
        }
    }
}

// Abort keeps the configuration, so commit is accepted again without a second configure.
TEST_F(StateManagerTest, AbortThenCommitAndInitiateReachGeneratingAgain) {
    manager.configure(false);
    manager.commit();
    manager.initiate();
    manager.abort();
    EXPECT_EQ(manager.getState(), kStateConfigured);
    manager.commit();
    manager.initiate();
    EXPECT_EQ(manager.getState(), kStateGenerating);
}

// The state changes only after the participants have succeeded. When the first one throws, the
// second is not called, the exception reaches the caller with its own type, and the manager stays
// committed.
TEST_F(StateManagerTest, FailingParticipantLeavesTheStateAndSkipsTheRest) {
    manager.configure(false);
    manager.commit();
    log.clear();
    first.failing.insert("initiate");
    EXPECT_THROW(manager.initiate(), std::runtime_error);
    EXPECT_EQ(log, (Log{"first.initiate"}));
    EXPECT_EQ(manager.getState(), kStateCommitted);
}

// Inside qxwgen, testing:: finds the project's own namespace, so GoogleTest's needs the leading
// colons.
class TransitionableCommandControlTest : public ::testing::Test {
protected:
    testing::RecordingCommandControl board;
    TransitionableCommandControl control{board};
};

// Five transitions leave four commands: commit has no counterpart on the board.
TEST_F(TransitionableCommandControlTest, TransitionsSendTheirCommandAndCommitSendsNone) {
    control.configure(true);
    control.commit();
    control.initiate();
    control.reset();
    control.abort();
    EXPECT_EQ(board.calls, (std::vector<std::string>{"configure", "initiate", "reset", "abort"}));
    EXPECT_TRUE(board.configureFlag);
}

// Transitions have no status parameter, so a board error has to become an exception. The component
// "test" is what the recording board puts into the status, which shows that the detail survives
// along with the code.
TEST_F(TransitionableCommandControlTest, FailedCommandIsThrownWithItsCode) {
    board.failures["initiate"] = -52008;
    qxerr::Status caught;
    qxtest::expectThrows([&] { control.initiate(); }, caught);
    EXPECT_EQ(caught.code, -52008);
    EXPECT_EQ(qxtest::memberText(caught.detail, "component"), "test");
}

TEST_F(TransitionableCommandControlTest, CommandsAreForwardedUnchanged) {
    board.streamFreeWords = 42;
    board.generationDone = true;
    nQXAPALS100::tStatus status;
    bool done = false;
    control.queryDone(done, status);
    EXPECT_TRUE(done);
    EXPECT_EQ(control.queryStreamFreeWords(status), 42u);
    TransferRequest request;
    request.wordCount = 9;
    control.startTransfer(request, status);
    ASSERT_EQ(board.transfers.size(), 1u);
    EXPECT_EQ(board.transfers[0], request);

    // Commands that take a status report failure through it and do not throw. This comes last
    // because the recording board ignores commands once the status holds an error.
    board.failures["resetStreamPosition"] = -52005;
    control.resetStreamPosition(status);
    EXPECT_EQ(status.code, -52005);
}

}  // namespace
}  // namespace qxwgen
