/*
 * Exercises the expert's commit, invalidation, start-check and user-waveform operations. The
 * earlier tests run on the fixture's recording board: vertices hung on the dependency roots log
 * which channels were resolved, and the board logs which calls followed. The later ones run on
 * simulated hardware, so the record the board ends up with can be compared with the session's. A
 * test steers the expert through shared state (board info, engine master, channel table) and then
 * reads the effect from the log, the board, the settings or the delay. Refusals are caught as
 * codes, with the full status kept in `failure` for the detail checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "experts/EngineSettingsComparison.h"
#include "foundation/constants/AttributeIds.h"
#include "hardware/VelmarHardwareFactories.h"
#include "tests/experts/ExpertFixture.h"
#include "tests/experts/HungVertex.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;

// The literal is larger than an int32_t can hold, so the cast turns it into the negative code that
// raisedCode returns, -1074118636.
constexpr std::int32_t kNoWaveform = static_cast<std::int32_t>(0xBFFA4014);

// Builds the expert in the constructor, so a test body starts with one ready. Subclasses choose
// the channels through the constructor argument because the list has to be known before build()
// runs.
class ExpertOperationsTest : public test::ExpertFixture {
protected:
    explicit ExpertOperationsTest(std::vector<std::int32_t> channels = {0, 1}) : ExpertFixture(channels) {
        build();
    }

    // Returns the raised code and leaves the status in `failure`; check the code first, since the
    // detail checks dereference that pointer.
    std::int32_t commitWhileGenerating(const char* channels) {
        return test::raisedCode([&] { expert->commitChannelsWhileGenerating(channels); }, failure);
    }
    // A reference into the live expert, so a vertex hung on one of these roots takes part in its
    // later commits.
    FgenChannelDependencyNodes& channelData() { return expert->verificationRoots().channelData; }
    // Reads back the master channel that invalidateAll stores in this byte of the session's own
    // record. The index is a position in settings.engine, which equals the channel number only
    // because the tests use channels 0 and 1.
    std::uint8_t masterOf(std::size_t channel) const {
        return settings.engine[channel]->qxFgenEngineSettings.unboundByte;
    }

    // Overwritten by each raisedCode call, so details have to be read before the next one.
    std::unique_ptr<qxerr::Status> failure;
    midt::test::Log log;
};

// With only channel 0 in the session, "1" is a readable channel number that is not active, while
// "x" is not readable at all; the two are refused with different codes.
class OneChannelOperationsTest : public ExpertOperationsTest {
protected:
    OneChannelOperationsTest() : ExpertOperationsTest({0}) {}
};

TEST_F(OneChannelOperationsTest, CommitWhileGeneratingRefusesAnInactiveChannelBeforeTheBoardSeesAnything) {
    // Hung on the one existing channel, so an empty log proves that the refusal came before any
    // resolving.
    test::HungVertex data("data 0", log, channelData().nodeAt(0));
    EXPECT_EQ(commitWhileGenerating("1"), qxtest::kIviInvalidValue);
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)");
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"usage","usage":"kUsageTypeChannelName","value":1,"value_type":"uint32_t"}])");
    EXPECT_TRUE(log.empty());

    // An unreadable name refuses the whole list up front: channel 0 comes first in it, yet its
    // vertex does not run.
    EXPECT_EQ(commitWhileGenerating("0,x"), qxtest::kIviUnknownChannelName);
    EXPECT_TRUE(log.empty());

    // Both names can be read here, so the list is worked through in order: channel 0 resolves,
    // then channel 1 is refused. The board sees nothing because applying waits until the whole
    // list has passed.
    EXPECT_EQ(commitWhileGenerating("0,1"), qxtest::kIviInvalidValue);
    EXPECT_THAT(log, ElementsAre("data 0"));
    EXPECT_TRUE(board.commitCalls.empty());
}

TEST_F(ExpertOperationsTest, CommitWhileGeneratingResolvesTheListedChannelsThenAppliesAndResetsOnce) {
    test::HungVertex data0("data 0", log, channelData().nodeAt(0));
    test::HungVertex data1("data 1", log, channelData().nodeAt(1));
    // Blanks and a trailing comma are accepted. Only channel 1 resolves, yet the board calls are
    // the same as for a commit of both channels.
    expert->commitChannelsWhileGenerating(" 1 ,");
    EXPECT_THAT(log, ElementsAre("data 1"));
    EXPECT_THAT(board.commitCalls, ElementsAre("applyAnalogConfiguration 2", "reset"));

    // A null list stands for all channels. Channel 1 is still resolved from the first commit, so
    // only "data 0" joins the log, but the apply and reset are repeated regardless.
    expert->commitChannelsWhileGenerating(nullptr);
    EXPECT_THAT(log, ElementsAre("data 1", "data 0"));
    EXPECT_THAT(board.commitCalls,
                ElementsAre("applyAnalogConfiguration 2", "reset", "applyAnalogConfiguration 2", "reset"));
}

TEST_F(ExpertOperationsTest, WithoutAMasterEngineACommitAppliesTheRecordResetsAndStoresNoAdjustment) {
    // A nonzero start value shows that the commit writes 0.0 itself instead of leaving the delay
    // untouched.
    delay.seconds = 5.0;
    expert->commitSettings();
    EXPECT_THAT(board.commitCalls, ElementsAre("applySettings", "reset"));
    // Compares addresses: the board is handed the session's record itself, not a copy.
    EXPECT_EQ(board.applied, &settings);
    EXPECT_EQ(delay.seconds, 0.0);
}

// The master channel's mode picks the group whose adjustment counts, when the board has that group's
// engine; the standard-function group of channel c holds 10 + c, the arbitrary-waveform group 20 + c.
struct AdjustmentCase {
    const char* name;
    bool waveformEngine;
    bool frequencyListEngine;
    // The master reported by the waveform engine only. The frequency-list engine's master is not
    // set by the table; the expected values follow from it being channel 0.
    std::uint32_t waveformMaster;
    OutputMode mode;
    double seconds;
};

// Each result names a group and a channel. Script with waveform master 1 gives 20 + 1 = 21. When
// both engines are present the frequency-list master, channel 0, wins: arbitrary waveform gives 20
// + 0 = 20 although the waveform master is 1. A mode whose own engine is absent gives 0.
const AdjustmentCase kAdjustmentCases[] = {
    {"no master engine", false, false, 1, OutputMode::kOutputArb, 0.0},
    {"script on the waveform engine's master", true, false, 1, OutputMode::kOutputScript, 21.0},
    {"sequence on the waveform engine's master", true, false, 0, OutputMode::kOutputSeq, 20.0},
    {"frequency list without its engine", true, false, 1, OutputMode::kOutputFreqList, 0.0},
    {"function on the frequency-list master", true, true, 1, OutputMode::kOutputFunc, 10.0},
    {"frequency list on its own master", false, true, 1, OutputMode::kOutputFreqList, 10.0},
    {"waveform with the frequency-list master", true, true, 1, OutputMode::kOutputArb, 20.0},
    {"waveform without its engine", false, true, 1, OutputMode::kOutputArb, 0.0},
};

TEST_F(ExpertOperationsTest, TheAppliedAdjustmentIsTheMasterChannelsGroupForItsMode) {
    board.enginesVisible = true;
    for (const auto& nodes : expert->channelNodes()) {
        // The values differ by group and by channel, so a wrong choice of either shows up in the
        // result.
        nodes->stdFunc.lockstepAppliedAdjustmentInSeconds.setCoerced(10.0 + nodes->channelId);
        nodes->arbWfm.lockstepAppliedAdjustmentInSeconds.setCoerced(20.0 + nodes->channelId);
    }
    for (const AdjustmentCase& c : kAdjustmentCases) {
        board.info.wfmEngineSupport = c.waveformEngine ? 1 : 0;
        board.info.ncoEngineSupport = c.frequencyListEngine ? 1 : 0;
        board.engine.master = c.waveformMaster;
        // All channels get the same mode, so a row varies only in its engines, master and mode,
        // not in which channel's mode is read.
        for (const auto& nodes : expert->channelNodes())
            nodes->outputMode.setCoerced(c.mode);
        EXPECT_EQ(expert->computeAppliedLockstepAdjustment(), c.seconds) << c.name;
    }
    // Master 7 belongs to no channel of the session. The lookup has to raise a fault here and not
    // fall back to an adjustment of 0.
    board.info.wfmEngineSupport = 1;
    board.info.ncoEngineSupport = 0;
    board.engine.master = 7;
    EXPECT_EQ(test::raisedCode([&] { expert->computeAppliedLockstepAdjustment(); }, failure),
              qxtest::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::orderedDataOf(*failure), R"([{"type":"comment","comment":"Wrong channel ID"}])");
}

TEST_F(ExpertOperationsTest, InvalidationMarksTheRootsAndLetsOnlyActiveChannelsFollowTheMaster) {
    // Verifying first clears the marks, so those found after invalidateAll can only come from it.
    expert->verify();
    ASSERT_FALSE(expert->verificationRoots().commonData.getDependency().isResolveRequired());
    board.enginesVisible = true;
    // With the frequency-list engine off, the master is taken from the waveform engine, which
    // reports 7.
    board.info.ncoEngineSupport = 0;
    board.engine.master = 7;
    // Leaves channel 1 as the only active channel, so channel 0's byte has to stay 0 while channel
    // 1's becomes 7.
    table.setChannels({1});
    expert->invalidateAll();
    EXPECT_TRUE(expert->verificationRoots().commonData.getDependency().isResolveRequired());
    EXPECT_TRUE(channelData().nodeAt(1).getDependency().isResolveRequired());
    EXPECT_THAT(board.commitCalls, ElementsAre("updateEngineMasters"));
    EXPECT_EQ(masterOf(0), 0);
    EXPECT_EQ(masterOf(1), 7);

    // Without either engine there is no master to follow, and active channel 1 goes from 7 to its
    // own number.
    board.info.wfmEngineSupport = 0;
    expert->invalidateAll();
    EXPECT_EQ(masterOf(0), 0);
    EXPECT_EQ(masterOf(1), 1);
}

// A driver session's expert over a simulated two-channel board with every engine.
class SimulatedSessionTest : public test::ExpertFixtureOf<std::shared_ptr<VelmarHardware>> {
protected:
    // Session and simulated board are made from the same channel list, so a subclass that passes
    // {0} gets a one-channel board as well.
    explicit SimulatedSessionTest(std::vector<std::int32_t> channels = {0, 1})
        : ExpertFixtureOf(channels, makeSimulatedVelmarHardware(unsignedOf(channels), 0x78DA)) {
        build("");
    }

    FgenChannelDependencyNodes& channelData() { return expert->verificationRoots().channelData; }

    std::unique_ptr<qxerr::Status> failure;
};

// Arbitrary-waveform mode without a waveform gets through verify() and is refused only by the
// start check. With no active channels the same state raises nothing, because there is no channel
// left to check.
TEST_F(SimulatedSessionTest, StartChecksRunOnlyForActiveChannelsAndTheirRefusalPropagates) {
    for (const char* channel : {"0", "1"})
        findPublicAPIAttribute<OutputMode>(registry, attributeId::kOutputMode, channel)
            .set(OutputMode::kOutputArb);
    expert->verify();
    EXPECT_EQ(test::raisedCode([&] { expert->validateBeforeInitiate(); }, failure), kNoWaveform);
    table.setChannels({});
    EXPECT_EQ(test::raisedCode([&] { expert->validateBeforeInitiate(); }, failure), 0);
}

class SimulatedChannelZeroSessionTest : public SimulatedSessionTest {
protected:
    SimulatedChannelZeroSessionTest() : SimulatedSessionTest({0}) {}
};

TEST_F(SimulatedSessionTest, AFullVerifyThenACommitLeavesTheBoardWithTheSessionsRecord) {
    // Gives the commit a visible change to carry: the trigger type shows up as waitForTrigger 1 in
    // each channel's engine record.
    findPublicAPIAttribute<TriggerType>(registry, attributeId::kStartTriggerType, "").set(TriggerType{102});
    expert->verify();
    expert->commitSettings();
    const HardwareSettings& committed = board->getCurrentSettings();
    // An assertion, not an expectation, because the loop indexes the board's record with the
    // session's channel positions.
    ASSERT_TRUE(committed.hasChannelsOf(settings));
    for (std::size_t k = 0; k < settings.engine.size(); ++k) {
        EXPECT_EQ(committed.engine[k]->qxFgenEngineSettings.waitForTrigger, 1) << "channel " << k;
        EXPECT_TRUE(sameEngineSettings(*committed.engine[k], *settings.engine[k])) << "channel " << k;
        EXPECT_EQ(committed.analog[k]->offset, settings.analog[k]->offset) << "channel " << k;
        EXPECT_EQ(committed.analog[k]->gainPath, settings.analog[k]->gainPath) << "channel " << k;
        EXPECT_EQ(committed.analog[k]->afeFilterEnable, settings.analog[k]->afeFilterEnable)
            << "channel " << k;
    }
    // Compared with a fresh computation instead of a literal, so the check holds whichever master
    // the simulated board reports.
    EXPECT_EQ(delay.seconds, expert->computeAppliedLockstepAdjustment());
}

// A channel the session lacks is refused as the channel-string parser refuses it, before any channel's
// waveform changes.
TEST_F(SimulatedChannelZeroSessionTest, AUserWaveformNamingAChannelTheSessionLacksChangesNoChannel) {
    // Taking the buffer size from the board keeps the sample count from being the reason for the
    // refusal.
    const std::uint32_t ncoBufferSize = board->getDeviceInfoRecord().ncoBufferSize;
    expert->verify();
    const std::vector<double> samples(ncoBufferSize, 0.5);
    EXPECT_EQ(test::raisedCode(
                  [&] { expert->defineUserStandardWaveform("0,1", ncoBufferSize, samples.data()); }, failure),
              qxtest::kIviUnknownChannelName);
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"usage","usage":"kUsageTypeChannelName","value":"1","value_type":"string"}])");
    // Channel 0 is listed before the unknown channel, so its clear mark shows that the whole list
    // is parsed before anything is changed.
    EXPECT_FALSE(channelData().nodeAt(0).getDependency().isResolveRequired());

    // Null clears the waveform of all the session's channels. The mark it sets also shows that the
    // check above would have caught a change.
    expert->clearUserStandardWaveform(nullptr);
    EXPECT_TRUE(channelData().nodeAt(0).getDependency().isResolveRequired());
    // Clears that mark again, so the refused call below starts from a resolved root.
    expert->verify();
    EXPECT_EQ(test::raisedCode([&] { expert->clearUserStandardWaveform("0,1"); }, failure),
              qxtest::kIviUnknownChannelName);
    EXPECT_FALSE(channelData().nodeAt(0).getDependency().isResolveRequired());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
