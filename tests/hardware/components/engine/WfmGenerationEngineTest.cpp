/*
 * Checks waveform generation engines, one per channel or one for a whole board, against simulated
 * hardware. A board engine passes calls on to the channels in the shared channel list and takes
 * single answers from its master. The first fixture runs without an FPGA session; the second opens
 * one on a test library whose FIFOs keep what they receive, so written bytes can be compared
 * exactly. Waveform lengths and position offsets count 16-bit samples, while write positions and
 * FIFO contents count bytes. The wrappers further down supply data that must be converted, for one
 * channel or for both in one pass.
 */
#include "hardware/components/engine/WfmGenerationEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/EnginePaths.h"
#include "hardware/components/engine/FifoFpgaNoOp.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"
#include "qxwgen/QxwgenErrors.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Status codes are signed, while the hexadecimal literals used here lie above the signed maximum.
// The cast keeps the bit pattern: 0xBFFA9178 becomes -1074097800.
constexpr std::int32_t signedCode(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

constexpr std::uint32_t kTwoChannelProduct = 30938;
// The name after "script" has to match selectedScriptName where a test selects it, and the script
// generates "wave", which the tests allocate first.
const char kScript[] = "script s1\n  generate wave\nend script";

// Arbitrary-waveform engines of a simulated two-channel board without an FPGA session.
class WfmGenerationEngineTest : public ::testing::Test {
protected:
    WfmGenerationEngineTest() {
        for (std::uint32_t channel : {0u, 1u}) {
            current[channel].instanceID = channel;
            current[channel].qxFgenEngineSettings.pathSelect.path = kPathArbitraryWaveform;
        }
    }

    std::unique_ptr<WfmGenerationEngine> channelEngine(std::uint32_t channel, std::uint32_t fpgaSession = 0) {
        return std::make_unique<WfmGenerationEngine>(channel, context, &current[channel], fpgaSession, nodes);
    }
    std::shared_ptr<WfmGenerationEngineInterface> boardEngine() {
        return makeWfmGenerationEngine(context, {&current[0], &current[1]}, 0, nodes);
    }

    static std::int32_t codeOf(const std::function<void()>& body) {
        qxerr::Status caught;
        qxtest::expectThrows(body, caught);
        return caught.code;
    }

    // The wrapper points into the fixture's buffer without copying. A second call refills that
    // buffer and may move it, so a list must be used up before the next is made.
    DataWrapperList samplesFor(std::uint32_t channel, std::size_t count) {
        samples.assign(count, 7);
        return {
            std::make_shared<DataWrapperNoCopyInstanceBased<std::int16_t>>(samples.data(), count, channel)};
    }

    // Shared with the context below, so a test can change which channels take part after the
    // engine has been built. It must be declared before the context that copies the pointer.
    std::shared_ptr<ChannelList> channels = std::make_shared<ChannelList>(ChannelList{0, 1});
    EngineBoardContext context{channels, SimulatedVelmarDriverProxy::create(kTwoChannelProduct), {18, 8192}};
    WfmTableNodes nodes{std::make_shared<midt::DependencyEnabled>("Wfm table dependency node."),
                        std::make_shared<midt::DependencyEnabled>("Seq table dependency node."),
                        std::make_shared<midt::DependencyEnabled>("Script table dependency node.")};
    ChannelEngineSettings current[2];
    std::vector<std::int16_t> samples;
};

TEST_F(WfmGenerationEngineTest, FreshChannelReportsItsCapabilities) {
    const ArbWaveformCapabilities expected{1u << 22, 1, 4, 1u << 28};
    EXPECT_EQ(channelEngine(0)->queryArbWaveformCapabilities(), expected);
    const auto engine = boardEngine();
    EXPECT_EQ(engine->queryArbWaveformCapabilities(), expected);
    EXPECT_EQ(engine->getSampleWidthBits(), 16u);
    EXPECT_EQ(engine->getStreamingWriteTimeout(), 10000u);
}

TEST_F(WfmGenerationEngineTest, BoardEngineHasNoSingleInstance) {
    const auto engine = boardEngine();
    EXPECT_EQ(codeOf([&] { engine->getInstanceId(); }), signedCode(0xBFFA9178));
    EXPECT_EQ(engine->getMasterInstanceId(), 0u);

    // The engines share the session's channel list and see it change.
    channels->assign({1});
    // The master is chosen again from the list; with channel 0 gone, 1 is the one left.
    engine->updateMaster();
    EXPECT_EQ(engine->getMasterInstanceId(), 1u);
}

TEST_F(WfmGenerationEngineTest, ChannelsDisagreeingOnCapabilitiesAreAFault) {
    const auto engine = boardEngine();
    // Only the master takes part while the other channel is away.
    channels->assign({0});
    engine->allocateWaveform("wave", 1024);
    // Only channel 0 has 1024 samples allocated now. With both back in the list their answers
    // differ, and the board raises instead of reporting one of them.
    channels->assign({0, 1});
    EXPECT_EQ(codeOf([&] { engine->queryArbWaveformCapabilities(); }), signedCode(0xBFFA9178));
}

TEST_F(WfmGenerationEngineTest, WritesTakeOnlyTheirOwnChannelsData) {
    const auto engine = channelEngine(0);
    engine->allocateWaveform("wave", 16);
    // Data for another channel is passed over without an error, so the position does not move.
    engine->writeWaveformData("wave", samplesFor(1, 8), false, 1000);
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 0u);
    engine->writeWaveformData("wave", samplesFor(0, 8), false, 1000);
    // Eight samples of two bytes advance the position by 16.
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 16u);
    // The third argument lets the write create a waveform that does not exist yet.
    engine->writeWaveformData("new", samplesFor(0, 8), true, 1000);
    EXPECT_TRUE(engine->getWaveformTable().containsWaveform("new"));
}

TEST_F(WfmGenerationEngineTest, WritePositionBaseMustBeStartOrCurrent) {
    const auto engine = channelEngine(0);
    engine->allocateWaveform("wave", 16);
    qxerr::Status refused;
    // The second argument picks what the offset counts from: 0 the start, 1 the current position.
    // 2 is neither and is refused.
    qxtest::expectThrows([&] { engine->setWritePosition("wave", 2, 0); }, refused);
    EXPECT_EQ(refused.code, qxtest::kIviInvalidValue);
    // The position is still 0, so four samples on from it gives byte 8.
    engine->setWritePosition("wave", 1, 4);
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 8u);
}

TEST_F(WfmGenerationEngineTest, DeletingAWaveformRemovesItsMarker) {
    const auto engine = channelEngine(0);
    engine->allocateWaveform("wave", 16);
    const std::uint64_t positions[] = {2};
    engine->getMarkerTable().createMarker("m", 0, 1, positions, "PFI0");
    // Set as "M" while the marker is "m": the marker to remove is found without regard to case.
    engine->getWaveformTable().findWaveformEntry("wave")->second->setSparseMarkerName("M");
    EXPECT_EQ(codeOf([&] { engine->deleteWaveform("other"); }), signedCode(0xBFFA829D));
    EXPECT_TRUE(engine->getMarkerTable().containsMarker("m"));
    engine->deleteWaveform("wave");
    EXPECT_FALSE(engine->getMarkerTable().containsMarker("m"));
    EXPECT_FALSE(engine->getWaveformTable().containsWaveform("wave"));
}

// What a verify writes (a marker, a waveform's marker name, the streaming write timeout) is given back
// on every channel when it is refused and stays when it passes.
TEST_F(WfmGenerationEngineTest, ARefusedStepGivesBackMarkersAndTheStreamingWriteTimeout) {
    const auto engine = boardEngine();
    engine->allocateWaveform("wave", 16);
    const std::uint64_t positions[] = {2};
    const auto verify = [&](std::uint32_t timeout) {
        // Everything is changed first and the refusal comes last, so there is something to give
        // back in the timeout, the marker table and the waveform table. A timeout of 0 serves only
        // to choose the refused run.
        engine->keepMarkersOnRefusal([&] {
            engine->setStreamingWriteTimeout(timeout);
            engine->getMarkerTable().createMarker("m", 0, 1, positions, "PFI0");
            engine->getWaveformTable().findWaveformEntry("wave")->second->setSparseMarkerName("m");
            if (timeout == 0)
                throw std::runtime_error("refused");
        });
    };
    EXPECT_THROW(verify(0), std::runtime_error);
    // The board's getters answer from the master, so each channel is made master in turn to look
    // at its own tables. Channel 0 comes last and is still the master when both are listed again.
    for (const std::uint32_t channel : {1u, 0u}) {
        SCOPED_TRACE(channel);
        channels->assign({channel});
        engine->updateMaster();
        EXPECT_EQ(engine->getStreamingWriteTimeout(), WfmGenerationEngine::kDefaultStreamingWriteTimeoutMs);
        EXPECT_FALSE(engine->getMarkerTable().containsMarker("m"));
        EXPECT_EQ(engine->getWaveformTable().findWaveformEntry("wave")->second->getSparseMarkerName(), "");
    }
    channels->assign({0, 1});
    verify(5);
    EXPECT_EQ(engine->getStreamingWriteTimeout(), 5u);
    EXPECT_TRUE(engine->getMarkerTable().containsMarker("m"));
}

TEST_F(WfmGenerationEngineTest, SequencesReferToExistingWaveforms) {
    const auto engine = channelEngine(0);
    engine->allocateWaveform("a", 16);
    engine->allocateWaveform("b", 16);
    // Waveforms "a" and "b" have handles 0 and 1; 9 belongs to neither, so no part of the sequence
    // may stay.
    EXPECT_EQ(codeOf([&] { engine->createSequence(2, {0, 9}, {1, 1}, {}, {}); }), signedCode(0xBFFA829D));
    EXPECT_EQ(engine->getSequenceTable().getSequenceCount(), 0u);

    // Handles are turned into names in step order, so {1, 0} gives "b" then "a". Empty lists stand
    // for a default at each step: a sample count of 0 and a marker location of -1.
    const SequenceRecord& first = engine->createSequence(2, {1, 0}, {3, 4}, {}, {});
    EXPECT_EQ(first.getHandle(), 0u);
    EXPECT_EQ(getWaveformNames(first), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(collectSequenceSampleCounts(first), (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(collectSequenceMarkerLocations(first), (std::vector<std::int32_t>{-1, -1}));
    engine->createSequence(1, {0}, {1}, {16}, {2});
    EXPECT_EQ(codeOf([&] { engine->deleteSequence(7); }), signedCode(0xBFFA200C));
    // -1 deletes all sequences at once. Handles go on counting afterwards: 0 and 1 were used, so
    // the next is 2, unlike the waveform table, which starts over when emptied.
    engine->deleteSequence(-1);
    EXPECT_EQ(engine->getSequenceTable().getSequenceCount(), 0u);
    EXPECT_EQ(engine->createSequence(1, {0}, {1}, {}, {}).getHandle(), 2u);
}

TEST_F(WfmGenerationEngineTest, SettingsLoadAScriptOnlyWhenGenerationCanStart) {
    const auto engine = channelEngine(0);
    engine->allocateWaveform("wave", 16);
    // Edited as a copy, so the engine sees the changes only through applyInstanceSettings(), not
    // through the record it was built on.
    ChannelEngineSettings record = current[0];
    record.selectedScriptName = "s1";
    record.selectedScriptContent = kScript;
    // canStart is not set yet, so the script is neither stored nor loaded.
    engine->applyInstanceSettings({&record});
    EXPECT_EQ(engine->getScriptTable().getScriptCount(), 0u);
    EXPECT_EQ(engine->getScriptTable().getLoadedScriptName(), "");

    record.canStart = true;
    engine->applyInstanceSettings({&record});
    EXPECT_EQ(engine->getScriptTable().getLoadedScriptName(), "s1");
}

TEST_F(WfmGenerationEngineTest, StartAndStopRunTheSelectedScript) {
    const auto engine = channelEngine(0);
    engine->allocateWaveform("wave", 16);
    ChannelEngineSettings record = current[0];
    record.canStart = true;
    engine->prepare();
    // No script is selected, so the start is refused, and the engine must stay prepared for the
    // later one.
    EXPECT_EQ(codeOf([&] { engine->start(); }), signedCode(0xBFFA8292));
    EXPECT_EQ(engine->getState(), kEnginePrepared);

    record.selectedScriptName = "s1";
    record.selectedScriptContent = kScript;
    engine->applyInstanceSettings({&record});
    engine->start();
    EXPECT_EQ(engine->getState(), kEngineRunning);
    EXPECT_FALSE(engine->isDone());
    engine->stop();
    EXPECT_TRUE(engine->isDone());
    EXPECT_EQ(engine->getState(), kEnginePrepared);
}

TEST_F(WfmGenerationEngineTest, ClearingWaveformsClearsMarkersAndScripts) {
    const auto engine = boardEngine();
    engine->allocateWaveform("wave", 16);
    engine->writeScript(kScript);
    // A marker may have no positions; with a count of 0 the position pointer may be null.
    engine->getMarkerTable().createMarker("m", 0, 0, nullptr, "");
    // The script generates "wave" and does not outlive it; the marker goes as well, although no
    // waveform names it.
    engine->clearWaveforms();
    EXPECT_EQ(engine->getWaveformTable().getWaveformCount(), 0u);
    EXPECT_EQ(engine->getMarkerTable().getMarkerCount(), 0u);
    EXPECT_EQ(engine->getScriptTable().getScriptCount(), 0u);
}

// Its space is that channel's: while it generates, the board's stream of that channel (empty on the
// simulated board), not the master's unwritten samples.
TEST_F(WfmGenerationEngineTest, AWaveformStreamedByOneChannelIsAStreamingWaveform) {
    const auto engine = boardEngine();
    engine->allocateWaveform("wave", 1024);
    ChannelEngineSettings records[2] = {current[0], current[1]};
    for (ChannelEngineSettings& record : records) {
        record.canStart = true;
        record.selectedScriptName = "s1";
        record.selectedScriptContent = kScript;
    }
    // Only channel 1 streams; channel 0, the master, does not, so the answer cannot come from the
    // master alone.
    records[1].streamingWaveformName = "wave";
    engine->applyInstanceSettings({&records[0], &records[1]});
    EXPECT_TRUE(engine->isStreamingWaveform("wave"));
    EXPECT_EQ(engine->getStreamingSpaceAvailable("wave"), 1024u);
    engine->prepare();
    engine->start();
    EXPECT_EQ(engine->getStreamingSpaceAvailable("wave"), 0u);
    engine->stop();

    records[1].streamingWaveformName.clear();
    engine->applyInstanceSettings({&records[0], &records[1]});
    EXPECT_FALSE(engine->isStreamingWaveform("wave"));
}

TEST(FifoFpgaNoOpTest, HoldsAtMost4096AndMovesNoData) {
    FifoFpgaNoOp<unsigned char> fifo;
    nQXAPALS100::tStatus status;
    std::uint64_t depth = 0;
    // The depth granted may be less than the depth asked for, so callers have to use the returned
    // value: 40960 becomes 4096.
    fifo.configure(40960, depth, status);
    EXPECT_EQ(depth, 4096u);
    unsigned char* region = nullptr;
    std::uint64_t acquired = 0;
    std::uint64_t remaining = 0;
    // A request above the depth is cut to 4096 elements and is not reported as an error.
    fifo.acquireWriteElements(region, 5000, 0, acquired, remaining, status);
    EXPECT_NE(region, nullptr);
    EXPECT_EQ(acquired, 4096u);
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(status.code, 0);
}

TEST(WaveformCommandControlTest, ReservedCommandsAreNotOffered) {
    WaveformCommandControl commands(0, SimulatedVelmarDriverProxy::create(kTwoChannelProduct));
    for (const auto& call : std::vector<std::function<void(nQXAPALS100::tStatus&)>>{
             [&](nQXAPALS100::tStatus& status) { commands.reservedCommand5(0, status); },
             [&](nQXAPALS100::tStatus& status) { commands.reservedCommand7(status); }}) {
        nQXAPALS100::tStatus status;
        call(status);
        EXPECT_EQ(status.code, signedCode(0xBFFA9178));
        // The component field holds a shortened name: the first nine characters, "qx6634qxf".
        EXPECT_EQ(std::string(status.component), std::string("qx6634qxfgenplugin").substr(0, 9));
    }
}

// Engines of a simulated two-channel board with an FPGA session, whose FIFOs keep what they drain.
class WfmGenerationEngineFifoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the open that names it. The open is asserted, since a session left at
        // 0 would give engines that work without an FPGA session.
        qxfpga::testing::addBitfile("engine.qxbit");
        ASSERT_EQ(QxFpgaDll_Open("engine.qxbit", nullptr, "RIO0", 0, &session), QxFpga_Success);
        for (std::uint32_t channel : {0u, 1u})
            current[channel].instanceID = channel;
    }
    EngineBoardContext context() {
        return {std::make_shared<ChannelList>(ChannelList{0, 1}),
                SimulatedVelmarDriverProxy::create(kTwoChannelProduct),
                {18, 8192}};
    }

    // First member, so it is in place before the session is opened and is destroyed after the
    // members below it.
    qxfpga::testing::ScopedFpgaLibrary library;
    QxFpga_Session session = 0;
    ChannelEngineSettings current[2];
    WfmTableNodes nodes{std::make_shared<midt::DependencyEnabled>("w"),
                        std::make_shared<midt::DependencyEnabled>("q"),
                        std::make_shared<midt::DependencyEnabled>("s")};
};

// On a board with an FPGA session each channel streams through its own download FIFO.
TEST_F(WfmGenerationEngineFifoTest, ChannelOneWritesThroughItsOwnFifo) {
    // An engine for channel 1 alone: 64 samples make 128 bytes in FIFO 1 and none in FIFO 0. The
    // waveform is created by the write itself.
    WfmGenerationEngine engine(1, context(), &current[1], session, nodes);
    std::vector<std::int16_t> samples(64, 3);
    engine.writeWaveformData(
        "wave",
        {std::make_shared<DataWrapperNoCopyInstanceBased<std::int16_t>>(samples.data(), samples.size(), 1)},
        true, 1000);
    EXPECT_EQ(qxfpga::testing::writtenByteCount(session, 1), 128u);
    EXPECT_EQ(qxfpga::testing::writtenByteCount(session, 0), 0u);
}

// Channel data converted on request: each device word is its sample plus one.
class IncrementingWrapper final : public DataWrapperInstanceBasedInterface {
public:
    // Keeps a reference to the samples, so they must outlive the wrapper.
    IncrementingWrapper(const std::vector<std::int16_t>& samples, std::uint32_t instance)
        : samples_(samples), instance_(instance) {}

    std::uint32_t instanceIndex() override { return instance_; }
    InterleavedConversionInterface* interleavedConversion() override { return nullptr; }
    std::uint64_t elementCount() override { return samples_.size(); }
    bool needsConversion() override { return true; }
    const unsigned char* dataPointerAt(std::uint64_t) override { return nullptr; }
    // Offset and count are in bytes and cover whole words: offset 4 with count 4 converts samples
    // 2 and 3. at() raises if a request runs past the data, and memcpy copes with a destination
    // that is not aligned for 16-bit words.
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* destination) override {
        for (std::uint64_t k = 0; k < byteCount / 2; ++k) {
            // The sum is made in int and then narrowed, so 32767 becomes -32768. The expected
            // words in the test wrap in the same way.
            const auto word = static_cast<std::int16_t>(samples_.at(byteOffset / 2 + k) + 1);
            std::memcpy(destination + 2 * k, &word, 2);
        }
    }
    std::uint64_t byteSize() override { return 2 * samples_.size(); }

private:
    const std::vector<std::int16_t>& samples_;
    std::uint32_t instance_;
};

std::vector<std::uint8_t> bytesOf(const std::vector<std::int16_t>& words) {
    std::vector<std::uint8_t> bytes(2 * words.size());
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

// Channels whose data share no buffer are written one after the other; what each FIFO receives must be
// its channel's whole data in order, and a write that does not fit must reach neither channel.
TEST_F(WfmGenerationEngineFifoTest, ALongWriteReachesEachChannelWholeAndARefusedOneReachesNone) {
    const auto engine = makeWfmGenerationEngine(context(), {&current[0], &current[1]}, session, nodes);
    // 327744 samples, or 655488 bytes, per channel: far more than one FIFO block and not a whole
    // number of them.
    const std::size_t perChannel = 5 * 65536 + 64;
    std::vector<std::int16_t> first(perChannel), second(perChannel);
    for (std::size_t k = 0; k < perChannel; ++k) {
        // Multiplying by an odd number and keeping 16 bits gives 65536 different values before the
        // first repeat, so lost or misplaced samples show up. The factors differ so that swapped
        // channels show too.
        first[k] = static_cast<std::int16_t>(k * 7);
        second[k] = static_cast<std::int16_t>(k * 13);
    }
    const DataWrapperList data{
        std::make_shared<DataWrapperNoCopyInstanceBased<std::int16_t>>(first.data(), perChannel, 0),
        std::make_shared<IncrementingWrapper>(second, 1)};
    engine->allocateWaveform("wave", perChannel);
    engine->writeWaveformData("wave", data, false, 10000);

    std::vector<std::int16_t> incremented(second);
    for (std::int16_t& word : incremented)
        ++word;
    EXPECT_EQ(qxfpga::testing::writtenBytes(session, 0), bytesOf(first));
    EXPECT_EQ(qxfpga::testing::writtenBytes(session, 1), bytesOf(incremented));
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 2 * perChannel);

    // Starting at sample 64, byte 128, the same data would end 128 bytes past the waveform.
    engine->setWritePosition("wave", 0, 64);
    qxerr::Status caught;
    qxtest::expectThrows([&] { engine->writeWaveformData("wave", data, false, 10000); }, caught);
    EXPECT_EQ(caught.code, qxwgen_errors::kErrorCannotWriteDataOutsideWaveformBoundaries);
    // Still the bytes of the first write alone, so the refusal came before either channel was sent
    // anything.
    for (std::uint32_t channel : {0u, 1u})
        EXPECT_EQ(qxfpga::testing::writtenByteCount(session, channel), 2 * perChannel) << channel;
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 128u);
}

// Two channels of one buffer that convert only together: word k of channel i is samples[i][k] plus i.
class PairedSamples final : public InterleavedConversionInterface {
public:
    explicit PairedSamples(std::size_t perChannel)
        : samples_{std::vector<std::int16_t>(perChannel), std::vector<std::int16_t>(perChannel)} {
        for (std::size_t k = 0; k < perChannel; ++k) {
            samples_[0][k] = static_cast<std::int16_t>(k * 7);
            samples_[1][k] = static_cast<std::int16_t>(k * 13);
        }
    }

    const std::vector<std::uint32_t>& instanceIndices() override { return instances_; }
    // Fills both destinations for the same byte range, one pointer per channel. A call counts as
    // one pass whatever its size, which lets the tests see how the write was divided.
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* const* destinations) override {
        ++passes;
        for (std::size_t channel = 0; channel < 2; ++channel) {
            for (std::uint64_t k = 0; k < byteCount / 2; ++k) {
                const auto word =
                    static_cast<std::int16_t>(samples_[channel].at(byteOffset / 2 + k) + channel);
                std::memcpy(destinations[channel] + 2 * k, &word, 2);
            }
        }
        if (afterPass)
            afterPass(passes);
    }
    // The words the given channel should receive, worked out apart from convertRange() but with
    // the same wrap to 16 bits.
    std::vector<std::int16_t> channelWords(std::size_t channel) const {
        std::vector<std::int16_t> words(samples_[channel]);
        for (std::int16_t& word : words)
            word = static_cast<std::int16_t>(word + channel);
        return words;
    }

    std::size_t passes = 0;
    // Called after each pass with the number of passes so far.
    std::function<void(std::size_t)> afterPass;

private:
    std::vector<std::uint32_t> instances_{0, 1};
    std::vector<std::int16_t> samples_[2];
};

class PairedChannel final : public DataWrapperInstanceBasedInterface {
public:
    PairedChannel(PairedSamples& pair, std::uint32_t instance, std::uint64_t count)
        : pair_(pair), instance_(instance), count_(count) {}

    std::uint32_t instanceIndex() override { return instance_; }
    InterleavedConversionInterface* interleavedConversion() override { return &pair_; }
    std::uint64_t elementCount() override { return count_; }
    bool needsConversion() override { return true; }
    const unsigned char* dataPointerAt(std::uint64_t) override { return nullptr; }
    // Makes a write that treats the channel on its own fail, so a passing test proves that the
    // pair was converted together.
    void convertRange(std::uint64_t, std::uint64_t, unsigned char*) override {
        throw std::logic_error("a channel of the pair converted alone");
    }
    std::uint64_t byteSize() override { return 2 * count_; }

private:
    PairedSamples& pair_;
    std::uint32_t instance_;
    std::uint64_t count_;
};

// The waveform "wave" on both channels of an engine, and one buffer of data for both channels: three FIFO
// blocks of 16-bit words and a part of one, in whole memory words.
class PairedWriteTest : public WfmGenerationEngineFifoTest {
protected:
    // 49200 samples or 98400 bytes: three blocks of 32768 bytes and 96 bytes more.
    static constexpr std::size_t kPerChannel = 3 * 16384 + 48;

    // Takes the session as a parameter so that a test can run without an FPGA session by passing
    // 0. The waveform is exactly as long as the data, so a full write from the start just fits.
    std::shared_ptr<WfmGenerationEngineInterface> engineWithWave(std::uint32_t fpgaSession) {
        auto engine = makeWfmGenerationEngine(context(), {&current[0], &current[1]}, fpgaSession, nodes);
        engine->allocateWaveform("wave", kPerChannel);
        return engine;
    }

    PairedSamples pair{kPerChannel};
    const DataWrapperList data{std::make_shared<PairedChannel>(pair, 0, kPerChannel),
                               std::make_shared<PairedChannel>(pair, 1, kPerChannel)};
};

// A stopped board takes both channels of one buffer in lock step, one pass per FIFO block; each FIFO
// still receives its own channel whole and in order, and a write that does not fit reaches neither.
TEST_F(PairedWriteTest, ChannelsOfOneBufferAreWrittenInOnePassAndARefusedWriteReachesNone) {
    const auto engine = engineWithWave(session);
    engine->writeWaveformData("wave", data, false, 10000);

    // Four, not eight: each pass serves both channels, three for the full blocks and one for the
    // last 96 bytes.
    EXPECT_EQ(pair.passes, 4u);
    for (std::uint32_t channel : {0u, 1u})
        EXPECT_EQ(qxfpga::testing::writtenBytes(session, channel), bytesOf(pair.channelWords(channel)))
            << channel;
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 2 * kPerChannel);

    engine->setWritePosition("wave", 0, 64);
    qxerr::Status caught;
    qxtest::expectThrows([&] { engine->writeWaveformData("wave", data, false, 10000); }, caught);
    EXPECT_EQ(caught.code, qxwgen_errors::kErrorCannotWriteDataOutsideWaveformBoundaries);
    // No pass was added, so the bounds are checked before more data is converted, not when the
    // excess is reached.
    EXPECT_EQ(pair.passes, 4u);
    for (std::uint32_t channel : {0u, 1u})
        EXPECT_EQ(qxfpga::testing::writtenByteCount(session, channel), 2 * kPerChannel) << channel;
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 128u);
}

// The simulated board's FIFO holds an eighth of a block: each step of the lock step takes no more than it
// holds, where a step of a whole block would wait for room that never comes.
TEST_F(PairedWriteTest, OnTheSimulatedBoardsFifoEachStepTakesNoMoreThanTheFifoHolds) {
    const auto engine = engineWithWave(0);
    engine->writeWaveformData("wave", data, false, 1000);

    constexpr std::uint64_t kDepth = FifoFpgaNoOp<unsigned char>::kMaxDepth;
    // Rounded up: 98400 bytes in steps of at most 4096 make 24 full steps and one of 96 bytes, so
    // 25 passes.
    EXPECT_EQ(pair.passes, (2 * kPerChannel + kDepth - 1) / kDepth);
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 2 * kPerChannel);
}

// A FIFO failing part-way through a lock-step write: the write reports that failure and ends every
// channel's transfer, each FIFO carrying the transfer whole (what was not written as zeros) and holding no
// memory; the write positions stay, and the next write goes through whole.
TEST_F(PairedWriteTest, AChannelFailingPartWayEndsEveryChannelsTransferAndTheNextWriteWorks) {
    const auto engine = engineWithWave(session);
    constexpr std::size_t kPassesBeforeTheFault = 2;
    // The failure is armed only after the second pass has been converted, so it strikes when room
    // for the third block is asked for.
    pair.afterPass = [](std::size_t passes) {
        if (passes == kPassesBeforeTheFault)
            qxfpga::testing::failCall("QxFpgaDll_AcquireFifoWriteElementsU8", QxFpga_ErrorInternal);
    };

    qxerr::Status caught;
    qxtest::expectThrows([&] { engine->writeWaveformData("wave", data, false, 10000); }, caught);
    EXPECT_EQ(caught.code, QxFpga_ErrorInternal);
    EXPECT_EQ(pair.passes, kPassesBeforeTheFault);
    // Two blocks are 65536 bytes; the remaining 32864 of the 98400 must be zeros.
    const std::size_t writtenBytes = kPassesBeforeTheFault * 32768;
    for (std::uint32_t channel : {0u, 1u}) {
        SCOPED_TRACE(channel);
        std::vector<std::uint8_t> expected = bytesOf(pair.channelWords(channel));
        std::fill(expected.begin() + writtenBytes, expected.end(), 0);
        EXPECT_EQ(qxfpga::testing::writtenBytes(session, channel), expected);
        EXPECT_EQ(qxfpga::testing::fifoState(session, channel)->acquired, 0u);
    }
    // Still 0 although two blocks went out: the position moves only with a whole write, so the
    // next one starts from the beginning.
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 0u);

    pair.afterPass = nullptr;
    engine->writeWaveformData("wave", data, false, 10000);
    for (std::uint32_t channel : {0u, 1u}) {
        const std::vector<std::uint8_t> sink = qxfpga::testing::writtenBytes(session, channel);
        // The FIFO still keeps the failed transfer: 98400 bytes from it and 98400 from the second
        // write make 196800. The size is asserted first because the iterators below would be out
        // of range in a shorter vector. Only the second half belongs to the second write.
        ASSERT_EQ(sink.size(), 4 * kPerChannel) << channel;
        EXPECT_EQ(std::vector<std::uint8_t>(sink.begin() + 2 * kPerChannel, sink.end()),
                  bytesOf(pair.channelWords(channel)))
            << channel;
    }
    EXPECT_EQ(engine->getWaveformTable().findWaveform("wave").writePosition, 2 * kPerChannel);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
