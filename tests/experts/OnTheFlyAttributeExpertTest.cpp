/*
 * Checks how attribute changes and reads behave while a generation runs. The fake board and the
 * vertices hung under the default and channel roots write into one shared log, so a single list
 * shows which roots were resolved, in which order, and when the board was called. A test applies a
 * change by identifier and channel name, then compares the log or the raised error. A resolved
 * vertex stays quiet until it is marked again, so the log depends on earlier calls in the same
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "experts/OnTheFlyAttributeExpert.h"
#include "experts/VerificationNode.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/Exception.h"
#include "tests/experts/HungVertex.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;

// Logs the board operations into the tree log, so that their order against the resolutions shows.
class RecordingBoard : public OnTheFlyBoardInterface {
public:
    explicit RecordingBoard(midt::test::Log& log) : log_(log) {}
    std::int32_t getStreamingSpaceAvailable(const std::string& name) override {
        if (!hasWfmEngine)
            ::qxerr::throwError(static_cast<std::int32_t>(-52002), QXERR_SITE("-52002"));
        log_.push_back("space of " + name);
        return 4096;
    }
    void applyAnalogConfiguration(
        const std::vector<std::unique_ptr<ChannelAnalogSettings>>& analog,
        const std::vector<std::unique_ptr<ChannelEngineSettings>>& engine) override {
        // The two sizes make the entry: with channels 0 and 1 both lists hold two settings, which
        // logs "apply 2+2".
        log_.push_back("apply " + std::to_string(analog.size()) + "+" + std::to_string(engine.size()));
    }
    void completeSettingsUpdate() override { log_.push_back("complete"); }

    bool hasWfmEngine = true;

private:
    midt::test::Log& log_;
};

class OnTheFlyAttributeExpertTest : public testing::Test {
protected:
    // The code raised by applying (id, channel), 0 when it succeeds.
    std::int32_t apply(std::uint32_t id, const char* channel) {
        return test::raisedCode([&] { onTheFly.applyWhileGenerating(id, channel); }, failure);
    }

    std::vector<std::int32_t> channels{0, 1};
    // Takes the address of the channel list, which must therefore be declared, and so constructed,
    // before it.
    VerificationNode roots{&channels};
    HardwareSettings settings{{0, 1}};
    midt::test::Log log;
    RecordingBoard board{log};
    OnTheFlyAttributeExpert onTheFly{settings, board, roots.channelData,
                                     roots.defaultAttributes.getDependency()};
    // The hung vertices come after the log and the roots: their destructors detach them from those
    // roots, which must still exist then.
    test::HungVertex defaults{"defaults", log, roots.defaultAttributes};
    test::HungVertex data0{"data 0", log, roots.channelData.nodeAt(0)};
    test::HungVertex data1{"data 1", log, roots.channelData.nodeAt(1)};
    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(OnTheFlyAttributeExpertTest, AnAnalogPathChangeResolvesItsRootsThenUpdatesTheBoard) {
    EXPECT_EQ(apply(attributeId::kArbGain, "0"), 0);
    EXPECT_THAT(log, ElementsAre("defaults", "data 0", "apply 2+2", "complete"));
    log.clear();
    // The first change resolved the defaults, so they have to be marked again to run; data 1 is
    // still marked because nothing has resolved it.
    defaults.vertex().markResolveRequired();
    // The channel text goes through a numeric conversion that accepts a leading plus, so "+1" is
    // channel 1.
    EXPECT_EQ(apply(attributeId::kDigitalGain, "+1"), 0);
    EXPECT_THAT(log, ElementsAre("defaults", "data 1", "apply 2+2", "complete"));  // channel 1 never ran
}

TEST_F(OnTheFlyAttributeExpertTest, RefusedChangesNameTheAttributeOrTheChannel) {
    // The defaults are resolved before the identifier is refused, but neither a channel root nor
    // the board is reached.
    EXPECT_EQ(apply(attributeId::kAnalogStaticValue, "0"), static_cast<std::int32_t>(0xBFFA0012));
    EXPECT_THAT(log, ElementsAre("defaults"));
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeAttributeId","value":1150235,"value_type":"uint32_t"}])");

    EXPECT_EQ(apply(attributeId::kArbGain, "7"), static_cast<std::int32_t>(0xBFFA0010));
    // Adds up to the code above: 0x80000000 + 0x3FFA0000 + 0x10 = 0xBFFA0010.
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)");
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"usage","usage":"kUsageTypeChannelName","value":7,"value_type":"uint32_t"}])");

    EXPECT_THROW(onTheFly.applyWhileGenerating(attributeId::kArbGain, "A"), boost::bad_lexical_cast);
    EXPECT_THROW(onTheFly.applyWhileGenerating(attributeId::kArbGain, ""), boost::bad_lexical_cast);
    EXPECT_THAT(log, ElementsAre("defaults"));
}

// Of the waveform the channel's settings stream, as the last verify left them.
TEST_F(OnTheFlyAttributeExpertTest, OnlyTheStreamingSpaceIsReadLive) {
    settings.findInstance(1).streamingWaveformName = "streamed";
    EXPECT_EQ(onTheFly.readWhileGenerating(attributeId::kStreamingSpaceAvailableInWaveform, "1"), 4096);
    EXPECT_THAT(log, ElementsAre("space of streamed"));
    qxerr::Status caught;
    qxtest::expectThrows([&] { onTheFly.readWhileGenerating(attributeId::kFileTransferBlockSize, "0"); },
                         caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA0012));
    // The fake board now raises before it logs or answers, and that error has to reach the caller
    // of the read.
    board.hasWfmEngine = false;
    EXPECT_THROW(onTheFly.readWhileGenerating(attributeId::kStreamingSpaceAvailableInWaveform, "0"),
                 qxerr::Exception);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
