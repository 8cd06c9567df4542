/*
 * Checks three connected parts: construction and teardown of the expert, waveform downloads and
 * writes, and the engine-settings comparison. Construction tests run for one and for two channels
 * and call build() themselves, so they can break the board or the nodes beforehand. The download
 * tests start from a built expert and follow the control path from support check to dependency
 * resolution to engine calls. A download while the engine runs passes or fails on whether the
 * settings have changed, so the comparison is also tested directly, field by field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "experts/EngineSettingsComparison.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/experts/ExpertFixture.h"
#include "tests/experts/HungVertex.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;

using attributeId::kOutputMode;
using attributeId::kProductCode;

// The constructor only sets up the channels and leaves build() to the test body, which lets a test
// prepare a failure first.
class ExpertConstructionTest : public test::ExpertFixture,
                               public testing::WithParamInterface<std::vector<std::int32_t>> {
protected:
    ExpertConstructionTest() : ExpertFixture(GetParam()) {}

    // Samples one attribute that is looked up by channel and one that is not. Channel "0" is in
    // both parameter sets, so the lookup is meaningful for each.
    bool anyAttributeRegistered() const {
        return registry.isRegistered(kProductCode, "") || registry.isRegistered(kOutputMode, "0");
    }
};

TEST_P(ExpertConstructionTest, EveryChannelGetsItsGroupsInChannelOrderAndTeardownUnregistersAll) {
    build();
    const std::vector<std::int32_t>& channels = GetParam();
    // The sizes are asserted because the loop below indexes all three lists by the position of the
    // channel.
    ASSERT_EQ(expert->channelNodes().size(), channels.size());
    ASSERT_EQ(expert->attributes().channels.size(), channels.size());
    ASSERT_EQ(expert->attributes().generation.size(), channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Position i has to hold the channel listed at i; code that indexes by position relies on
        // this order.
        EXPECT_EQ(expert->channelNodes()[i]->channelId, channels[i]);
        EXPECT_EQ(expert->attributes().channels[i]->channel, channels[i]);
        EXPECT_TRUE(registry.isRegistered(kOutputMode, std::to_string(channels[i]).c_str()));
    }
    EXPECT_EQ(registry.getAttributeAs<atat::Attribute<int>>(kProductCode, "").getDefault(), 0x78DA);
    // Destroying the expert has to remove its registrations, since the registry belongs to the
    // fixture and lives on.
    expert.reset();
    EXPECT_FALSE(anyAttributeRegistered());
}

TEST_P(ExpertConstructionTest, AnUnreadableBoardRecordFailsBeforeAnyAttributeExists) {
    // The board's own code has to come through unchanged, with no attribute left registered behind
    // it.
    board.recordFailure = -52002;
    std::unique_ptr<qxerr::Status> failure;
    EXPECT_EQ(test::raisedCode([&] { build(); }, failure), -52002);
    EXPECT_FALSE(anyAttributeRegistered());
}

// The attributes already exist when builder creation fails. An object whose constructor throws
// does not get its destructor run, so the cleanup cannot be left to the expert's destructor.
TEST_P(ExpertConstructionTest, AFailingBuilderCreationUndoesTheAttributeSet) {
    nodes.engine.pop_back();  // the last channel's engine nodes are missing
    std::unique_ptr<qxerr::Status> failure;
    EXPECT_EQ(test::raisedCode([&] { build(); }, failure), qxtest::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::orderedDataOf(*failure), R"([{"type":"comment","comment":"Wrong instance ID"}])");
    EXPECT_FALSE(anyAttributeRegistered());
    EXPECT_FALSE(expert);
}

// The two lists also vary the failing-builder test: with {0} no engine nodes remain, with {0, 1}
// channel 0's are intact and only the last channel fails.
INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, ExpertConstructionTest,
                         testing::Values(std::vector<std::int32_t>{0}, std::vector<std::int32_t>{0, 1}));

// Starts each test with a built expert over visible engines, so verifyWaveformDownload and
// verifyWaveformWrite can reach the board's engine.
class VelmarQXFgenExpertTest : public test::ExpertFixture {
protected:
    VelmarQXFgenExpertTest() { buildThenShowEngines(); }

    // Yields 0 when the download raises nothing; otherwise the code, with the details in
    // `failure`.
    std::int32_t download() {
        return test::raisedCode([&] { expert->verifyWaveformDownload(); }, failure);
    }

    std::unique_ptr<qxerr::Status> failure;
    midt::test::Log log;
};

TEST_F(VelmarQXFgenExpertTest, AChannelGroupCountMismatchIsASoftwareFaultWithAnEmptyTranslatorSection) {
    VelmarAttributeSet& attributes = expert->attributes();
    // Moved out before pop_back so that the group itself survives. The set then has two channel
    // groups but one generation group.
    std::unique_ptr<AttributeGroup> clockGroup = std::move(attributes.generation.back());
    attributes.generation.pop_back();
    EXPECT_EQ(test::raisedCode([&] { checkChannelGroupCounts(attributes); }, failure),
              qxtest::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "qxzyl::kErrorSoftwareFault");
    EXPECT_EQ(qxtest::orderedDataOf(*failure), "[]");
    // Puts the group back so that teardown works on a complete attribute set.
    attributes.generation.push_back(std::move(clockGroup));
}

TEST_F(VelmarQXFgenExpertTest, ADownloadWithoutAWaveformEngineDoesNothing) {
    board.info.wfmEngineSupport = 0;
    // Neither the running engine nor the unresolved vertex may matter: the support check ends the
    // call before either is looked at.
    board.engine.state = kEngineRunning;
    test::HungVertex allocation("allocate 0", log, expert->verificationRoots().allocateWfm.nodeAt(0));
    EXPECT_EQ(download(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(board.engine.calls.empty());
}

TEST_F(VelmarQXFgenExpertTest, ADownloadWhileStoppedResolvesThenAppliesTheCommittedSettingsAndPrepares) {
    // Hung on the second channel, so the test also shows that resolving does not stop at the
    // first.
    test::HungVertex allocation("allocate 1", log, expert->verificationRoots().allocateWfm.nodeAt(1));
    EXPECT_EQ(download(), 0);
    EXPECT_THAT(log, ElementsAre("allocate 1"));
    EXPECT_THAT(board.engine.calls, ElementsAre("apply 2", "prepare"));
    // The engine receives pointers to the session's own records, in channel order.
    EXPECT_THAT(board.engine.applied, ElementsAre(settings.engine[0].get(), settings.engine[1].get()));
}

TEST_F(VelmarQXFgenExpertTest, AWaveformWriteLocksTheChannelsAndPreparesOnlyAStoppedEngine) {
    test::HungVertex writing("write 0", log, expert->verificationRoots().writeWfm.nodeAt(0));
    // A running engine ends the call before the channels are locked or anything is resolved, so
    // the vertex is still waiting for the second call.
    board.engine.state = kEngineRunning;
    expert->verifyWaveformWrite();
    EXPECT_FALSE(lock.isLocked());
    EXPECT_TRUE(log.empty());
    // Prepared counts as stopped, so this call locks, resolves, applies and prepares again. The
    // lock is still held when the call returns.
    board.engine.state = kEnginePrepared;
    expert->verifyWaveformWrite();
    EXPECT_TRUE(lock.isLocked());
    EXPECT_THAT(log, ElementsAre("write 0"));
    EXPECT_THAT(board.engine.calls, ElementsAre("apply 2", "prepare"));
}

// Two failures are set up at once: a vertex that throws, and changed settings on a running engine,
// which would be refused by themselves. The vertex's error surfaces, so resolution comes before
// the settings are compared.
TEST_F(VelmarQXFgenExpertTest, AnAllocationErrorComesBeforeTheEngine) {
    test::HungVertex allocation("allocate 0", log, expert->verificationRoots().allocateWfm.nodeAt(0));
    allocation.failing = true;
    board.engine.state = kEngineRunning;
    settings.engine[0]->selectedScriptName = "changed";
    EXPECT_THROW(expert->verifyWaveformDownload(), std::runtime_error);
    EXPECT_TRUE(board.engine.calls.empty());
}

TEST_F(VelmarQXFgenExpertTest, ADownloadWhileGeneratingPassesOnlyWhenNoChannelsSettingsChange) {
    board.engine.state = kEngineRunning;
    // Nothing has changed since the engine's settings were committed, so the download passes even
    // though the engine is running.
    EXPECT_EQ(download(), 0);

    // Changes the last channel only, so a comparison that stopped at channel 0 would miss it.
    settings.engine[1]->qxFgenEngineSettings.idleValue = 5;
    EXPECT_EQ(download(), qxtest::kErrorDeviceIsRunning);
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 1L)");
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"comment","comment":"You can download waveforms while generating as long as it does )"
        R"(not change any device settings. Please make sure to specify a waveform to generate."}])");
    // Covers both downloads: the accepted one does not apply or prepare anything either while the
    // engine runs.
    EXPECT_TRUE(board.engine.calls.empty());
}

// One field of a channel's engine settings changed from its default.
struct Change {
    const char* field;
    // A plain function pointer is enough because the lambdas in the tables capture nothing.
    void (*apply)(ChannelEngineSettings&);
};

// Each row moves one field off its default, through nested structs, strings and lists. The
// assigned value has to differ from that default or the row fails. The test cannot notice a field
// that has no row, so a new settings field needs one here.
const Change kChanges[] = {
    {"instanceID", [](ChannelEngineSettings& s) { s.instanceID = 9; }},
    {"pathSelect", [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.pathSelect.frequencyListMode = 1; }},
    {"waitForTrigger", [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.waitForTrigger = 1; }},
    {"digital gain",
     [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.digitalCorrectionSettings.gain = 1; }},
    {"jumpToWaitValue", [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.jumpToWaitValue = 1; }},
    {"waitValue", [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.waitValue = 1; }},
    {"sampleRate", [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.resamplerSettings.sampleRate = 1; }},
    {"integerSampleDelay",
     [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.resamplerSettings.integerSampleDelay = 1; }},
    {"bandwidthControl",
     [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.resamplerSettings.bandwidthControl = 1; }},
    {"syncMasterTriggerConfig",
     [](ChannelEngineSettings& s) { s.qxFgenEngineSettings.syncMasterTriggerConfig = 1; }},
    {"fixedDacValue", [](ChannelEngineSettings& s) { s.fixedDacEngineSettings.fixedDacValue = 1; }},
    {"lowTimeEnd", [](ChannelEngineSettings& s) { s.ncoSettings.squareWaveSettings.lowTimeEnd = 1; }},
    {"useNoise", [](ChannelEngineSettings& s) { s.ncoSettings.useNoise = true; }},
    {"ncoBuffer", [](ChannelEngineSettings& s) { s.ncoBuffer = {0}; }},
    {"triggerMode",
     [](ChannelEngineSettings& s) {
         // Converts 2 to whatever type the field has, without naming that type.
         s.freqListSettings.triggerMode = decltype(s.freqListSettings.triggerMode){2};
     }},
    {"one more step", [](ChannelEngineSettings& s) { s.frequencyListDataArray.emplace_back(); }},
    {"frequencyListStartPhase", [](ChannelEngineSettings& s) { s.frequencyListStartPhase = 1; }},
    {"selectedScriptContent", [](ChannelEngineSettings& s) { s.selectedScriptContent = "x"; }},
    {"streamingWaveformName", [](ChannelEngineSettings& s) { s.streamingWaveformName = "x"; }},
    {"canStart", [](ChannelEngineSettings& s) { s.canStart = true; }},
};

TEST(EngineSettingsComparisonTest, EveryFieldCounts) {
    const ChannelEngineSettings reference;
    // Without this, a comparison that returned false for any pair would pass the loop below.
    EXPECT_TRUE(sameEngineSettings(reference, reference));
    for (const Change& change : kChanges) {
        ChannelEngineSettings changed;
        change.apply(changed);
        EXPECT_FALSE(sameEngineSettings(reference, changed)) << change.field;
        // Checked in both directions because the lists can differ in length. For "one more step" a
        // loop over only the left side's steps would find no difference when the left list is
        // empty.
        EXPECT_FALSE(sameEngineSettings(changed, reference)) << change.field;
    }
}

// A step of about 3.9 MHz at a 1 GHz clock changes only bit 40 and up of the frequency word.
TEST(EngineSettingsComparisonTest, FrequencyListStepWordsCountInFull) {
    ChannelEngineSettings a;
    // Two steps, with the changes made to the second, so comparing just the first step is not
    // enough.
    a.frequencyListDataArray.resize(2);
    // The digit separator sits at bit 40, with ten hex digits below it. Flipping bit 40 turns the
    // upper part from 0x12 into 0x13 and leaves the lower digits as they were.
    a.frequencyListDataArray[1].frequency = 0x12'3456789ABC;
    a.frequencyListDataArray[1].duration = 0x00'0000000001;
    // Flipping a bit with XOR changes the word whatever it held before. The 1 is a 64-bit value
    // because shifting a plain int by 39 or more would be undefined.
    const struct {
        const char* field;
        void (*apply)(qxvelmarkbdtypes::FrequencyListData&);
    } stepChanges[] = {
        {"frequency bit 40",
         [](qxvelmarkbdtypes::FrequencyListData& d) { d.frequency ^= std::uint64_t{1} << 40; }},
        {"frequency bit 63",
         [](qxvelmarkbdtypes::FrequencyListData& d) { d.frequency ^= std::uint64_t{1} << 63; }},
        {"duration bit 47",
         [](qxvelmarkbdtypes::FrequencyListData& d) { d.duration ^= std::uint64_t{1} << 47; }},
        {"duration bit 39",
         [](qxvelmarkbdtypes::FrequencyListData& d) { d.duration ^= std::uint64_t{1} << 39; }},
        {"highTimeEnd", [](qxvelmarkbdtypes::FrequencyListData& d) { d.squareWaveSettings.highTimeEnd = 1; }},
    };
    for (const auto& change : stepChanges) {
        // A fresh copy for each row, so that the changes do not add up.
        ChannelEngineSettings b = a;
        change.apply(b.frequencyListDataArray[1]);
        EXPECT_FALSE(sameEngineSettings(a, b)) << change.field;
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
