#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "builders/components/outputPath/MultiChannelOutputModeEnforcerBuilder.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

std::vector<std::unique_ptr<ChannelFeatureNodes>> twoChannels() {
    std::vector<std::unique_ptr<ChannelFeatureNodes>> groups;
    groups.push_back(std::make_unique<ChannelFeatureNodes>(0));
    groups.push_back(std::make_unique<ChannelFeatureNodes>(1));
    return groups;
}

class MultiChannelOutputModeEnforcerBuilderTest : public OutputPathFixture {
protected:
    Refusal resolveWith(OutputMode first, OutputMode second) {
        put(groups[0]->outputMode, first);
        put(groups[1]->outputMode, second);
        return resolveTree();
    }

    std::int32_t codeFor(OutputMode first, OutputMode second) { return resolveWith(first, second).code; }

    std::vector<std::int32_t> channelList{0, 1};
    std::vector<std::unique_ptr<ChannelFeatureNodes>> groups = twoChannels();
    MultiChannelOutputModeEnforcerBuilder builder{tree, channelList, groups};
};

TEST_F(MultiChannelOutputModeEnforcerBuilderTest, EveryChannelMustUseTheSameOutputMode) {
    EXPECT_EQ(codeFor(OutputMode::kOutputFunc, OutputMode::kOutputFunc), 0);
    EXPECT_EQ(codeFor(OutputMode::kOutputScript, OutputMode::kOutputScript), 0);
    EXPECT_EQ(codeFor(OutputMode::kOutputArb, OutputMode::kOutputScript), qxtest::kErrorInvalidOutputMode);
    EXPECT_EQ(codeFor(OutputMode::kOutputArb, OutputMode::kOutputSeq), qxtest::kErrorInvalidOutputMode);

    const Refusal refusal = resolveWith(OutputMode::kOutputFunc, OutputMode::kOutputFreqList);
    EXPECT_EQ(refusal.code, qxtest::kErrorInvalidOutputMode);
    EXPECT_EQ(refusal.constant, "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 3L)");
    EXPECT_EQ(refusal.entries, R"([{"type":"elaboration","usage":"kFgenSameOutputModeExpected"}])");

    // A change of either channel's mode is seen at the next verification.
    put(groups[1]->outputMode, OutputMode::kOutputFunc);
    EXPECT_EQ(resolveTree().code, 0);
}

TEST_F(MultiChannelOutputModeEnforcerBuilderTest, ASessionOfOneChannelNeverDiffers) {
    channelList = {1};
    EXPECT_EQ(codeFor(OutputMode::kOutputFunc, OutputMode::kOutputArb), 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
