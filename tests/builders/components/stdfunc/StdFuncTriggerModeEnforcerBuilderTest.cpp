#include "builders/components/stdfunc/StdFuncTriggerModeEnforcerBuilder.h"

#include <gtest/gtest.h>

#include "foundation/constants/AttributeIds.h"
#include "tests/builders/BuilderFixture.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class StdFuncTriggerModeEnforcerBuilderTest : public BuilderFixture {
protected:
    FixtureAttribute<TriggerMode> triggerMode{registry, attributeId::kTriggerMode, nullptr,
                                              TriggerMode::kContinuous};
    FixtureAttribute<OutputMode> outputMode{registry, attributeId::kOutputMode, "0", OutputMode::kOutputFunc};
    StdFuncTriggerModeEnforcerBuilder builder{tree, triggerMode, outputMode};
};

TEST_F(StdFuncTriggerModeEnforcerBuilderTest, OnlyContinuousTriggeringPassesInStandardFunctionMode) {
    EXPECT_EQ(resolveTree().code, 0);
    for (TriggerMode mode : {TriggerMode::kSingle, TriggerMode::kStepped, TriggerMode::kBurst}) {
        triggerMode.set(mode);
        const Refusal refusal = resolveTree();
        EXPECT_EQ(refusal.code, static_cast<std::int32_t>(0xBFFA0001));
        EXPECT_EQ(refusal.constant, "(((-2147483647L-1) + 0x3FFA0000L) + 0x01)");
        EXPECT_EQ(refusal.entries,
                  R"([{"type":"elaboration","usage":"kFgenOnlyContinuousTriggerModeAvailable"}])");
    }
    // Leaving the mode clears the refusal although the trigger mode stays.
    for (OutputMode mode : {OutputMode::kOutputArb, OutputMode::kOutputSeq, OutputMode::kOutputFreqList,
                            OutputMode::kOutputScript}) {
        outputMode.set(mode);
        EXPECT_EQ(resolveTree().code, 0);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
