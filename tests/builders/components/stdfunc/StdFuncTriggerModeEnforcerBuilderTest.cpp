/*
 * Checks that standard function output accepts continuous triggering alone, and that a refusal
 * reads the same however it is reached. A resolve judges the values both attributes hold, while a
 * trial check judges one proposed value against the held value of the other. The fixture starts
 * from an accepted pair; the test breaks one side at a time, compares code and entries, then
 * restores the pair.
 */
#include "builders/components/stdfunc/StdFuncTriggerModeEnforcerBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/constants/AttributeIds.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class StdFuncTriggerModeEnforcerBuilderTest : public BuilderFixture {
protected:
    // The trigger mode is registered without a channel and the output mode on channel 0, so the
    // trial checks below address them as "" and "0".
    FixtureAttribute<TriggerMode> triggerMode{registry, attributeId::kTriggerMode, nullptr,
                                              TriggerMode::kContinuous};
    FixtureAttribute<OutputMode> outputMode{registry, attributeId::kOutputMode, "0", OutputMode::kOutputFunc};
    StdFuncTriggerModeEnforcerBuilder builder{tree, triggerMode, outputMode};
};

// The refusal names the trigger mode and the output mode it is tied to.
void expectNamesBoth(const std::string& entries) {
    EXPECT_NE(entries.find("kFgenOnlyContinuousTriggerModeAvailable"), std::string::npos) << entries;
    EXPECT_NE(entries.find(uint32Entry("kUsageTypeAttributeIdentifier", attributeId::kTriggerMode)),
              std::string::npos)
        << entries;
    EXPECT_NE(entries.find(uint32Entry("kUsageTypeConflictingAttr", attributeId::kOutputMode)),
              std::string::npos)
        << entries;
}

TEST_F(StdFuncTriggerModeEnforcerBuilderTest, OnlyContinuousTriggeringPassesInStandardFunctionMode) {
    EXPECT_EQ(resolveTree().code, 0);
    for (TriggerMode mode : {TriggerMode::kSingle, TriggerMode::kStepped, TriggerMode::kBurst}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // A check of either side refuses as the resolve does.
        const Refusal checkedTrigger = refusalOf([&] {
            builder.checkTrial({attributeId::kTriggerMode, ""}, static_cast<double>(mode));
        });
        triggerMode.set(mode);
        const Refusal refusal = resolveTree();
        EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
        expectNamesBoth(refusal.entries);
        EXPECT_EQ(checkedTrigger.code, refusal.code);
        EXPECT_EQ(checkedTrigger.entries, refusal.entries);
        outputMode.set(OutputMode::kOutputArb);
        EXPECT_EQ(resolveTree().code, 0);
        // The refused trigger mode is still held here while the output mode is Arb, so proposing
        // kOutputFunc brings back the same conflict from the other side.
        const Refusal checkedMode = refusalOf([&] {
            builder.checkTrial({attributeId::kOutputMode, "0"}, static_cast<double>(OutputMode::kOutputFunc));
        });
        EXPECT_EQ(checkedMode.entries, refusal.entries);
        // Both return to the accepted pair, because the next trial check of a trigger mode needs
        // kOutputFunc held to conflict with.
        outputMode.set(OutputMode::kOutputFunc);
        triggerMode.set(TriggerMode::kContinuous);
    }
    // Leaving the mode clears the refusal although the trigger mode stays.
    triggerMode.set(TriggerMode::kStepped);
    for (OutputMode mode : {OutputMode::kOutputArb, OutputMode::kOutputSeq, OutputMode::kOutputFreqList,
                            OutputMode::kOutputScript}) {
        outputMode.set(mode);
        EXPECT_EQ(resolveTree().code, 0);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
