/*
 * Checks that the channels of a session are held to one output mode, both when the tree is
 * resolved and when a value is only tried. The resolve path writes the two attributes and reports
 * the refusal, with code 0 for acceptance. The trial path hands the builder a mode and the
 * attributes it would be written to, and leaves the held modes alone. Both paths have to give the
 * same entries for the same conflict, and both depend on the current channel list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "builders/components/outputPath/MultiChannelOutputModeEnforcerBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

using Attribute = MultiChannelOutputModeEnforcerBuilder::OutputModeAttribute;

class MultiChannelOutputModeEnforcerBuilderTest : public OutputPathFixture {
protected:
    Refusal resolveWith(OutputMode first, OutputMode second) {
        channel0.set(first);
        channel1.set(second);
        return resolveTree();
    }

    std::int32_t codeFor(OutputMode first, OutputMode second) { return resolveWith(first, second).code; }

    // The trial value travels as a double whatever the attribute's type, hence the cast of the
    // enumeration.
    Refusal checkOf(std::vector<AttributeIdentity> tried, OutputMode trial) {
        return refusalOf([&] { builder.checkTrialOnEach(tried, static_cast<double>(trial)); });
    }

    FixtureAttribute<OutputMode> channel0{registry, attributeId::kOutputMode, "0", OutputMode::kOutputArb};
    FixtureAttribute<OutputMode> channel1{registry, attributeId::kOutputMode, "1", OutputMode::kOutputArb};
    // One test replaces this list after the builder is constructed and expects the new channels to
    // count, so it relies on the builder reading this very vector.
    std::vector<std::int32_t> channelList{0, 1};
    MultiChannelOutputModeEnforcerBuilder builder{
        tree, channelList,
        std::vector<std::pair<std::int32_t, std::reference_wrapper<Attribute>>>{{0, channel0},
                                                                                {1, channel1}}};
};

TEST_F(MultiChannelOutputModeEnforcerBuilderTest, EveryChannelMustUseTheSameOutputMode) {
    EXPECT_EQ(codeFor(OutputMode::kOutputFunc, OutputMode::kOutputFunc), 0);
    EXPECT_EQ(codeFor(OutputMode::kOutputScript, OutputMode::kOutputScript), 0);
    EXPECT_EQ(codeFor(OutputMode::kOutputArb, OutputMode::kOutputScript), qxtest::kErrorInvalidOutputMode);
    EXPECT_EQ(codeFor(OutputMode::kOutputArb, OutputMode::kOutputSeq), qxtest::kErrorInvalidOutputMode);

    // The refusal names the output mode of each of the two channels, with its value.
    const Refusal refusal = resolveWith(OutputMode::kOutputFunc, OutputMode::kOutputFreqList);
    EXPECT_EQ(refusal.code, qxtest::kErrorInvalidOutputMode);
    EXPECT_EQ(refusal.constant, "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 3L)");
    EXPECT_THAT(refusal.entries, testing::HasSubstr("kFgenSameOutputModeExpected"));
    EXPECT_THAT(refusal.entries, testing::HasSubstr(attributeEntries(attributeId::kOutputMode, "0")));
    EXPECT_THAT(refusal.entries,
                testing::HasSubstr(uint32Entry("kUsageTypeConflictingAttr", attributeId::kOutputMode)));
    EXPECT_THAT(refusal.entries, testing::HasSubstr(R"("value":"1")"));
    EXPECT_THAT(refusal.entries, testing::HasSubstr(R"("value":101)"));

    // A change of either channel's mode is seen at the next verification.
    channel1.set(OutputMode::kOutputFunc);
    // Channel 0 still holds the function mode from the refused pair, so this one write makes the
    // two agree again.
    EXPECT_EQ(resolveTree().code, 0);
}

// A trial refuses as the verify after its write would, with the same entries; a trial written on every
// channel at once leaves none different.
TEST_F(MultiChannelOutputModeEnforcerBuilderTest, ATrialRefusesAsTheVerifyAfterItsWrite) {
    // Both channels hold the arbitrary mode, so trying the function mode on channel 1 alone
    // conflicts with channel 0.
    const Refusal checked = checkOf({{attributeId::kOutputMode, "1"}}, OutputMode::kOutputFunc);
    // The trial must leave the held modes as they were; had it written its value, this resolve
    // would be refused.
    EXPECT_EQ(resolveTree().code, 0);
    const Refusal verified = resolveWith(OutputMode::kOutputArb, OutputMode::kOutputFunc);
    EXPECT_EQ(checked.code, qxtest::kErrorInvalidOutputMode);
    EXPECT_EQ(checked.entries, verified.entries);
    EXPECT_EQ(
        checkOf({{attributeId::kOutputMode, "0"}, {attributeId::kOutputMode, "1"}}, OutputMode::kOutputArb)
            .code,
        0);
    // The writes above left channel 1 in the function mode, so trying that mode on channel 0
    // brings the two together.
    EXPECT_EQ(checkOf({{attributeId::kOutputMode, "0"}}, OutputMode::kOutputFunc).code, 0);
}

TEST_F(MultiChannelOutputModeEnforcerBuilderTest, ASessionOfOneChannelNeverDiffers) {
    // Channel 0 drops out of the comparison, so its differing mode no longer matters to the
    // resolve or to the trial.
    channelList = {1};
    EXPECT_EQ(codeFor(OutputMode::kOutputFunc, OutputMode::kOutputArb), 0);
    EXPECT_EQ(checkOf({{attributeId::kOutputMode, "1"}}, OutputMode::kOutputFunc).code, 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
