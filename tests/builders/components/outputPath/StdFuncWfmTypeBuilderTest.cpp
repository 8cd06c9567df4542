/*
 * Checks how StdFuncWfmTypeBuilder picks the standard-function waveform from one of two sources:
 * the waveform attribute, or in frequency-list mode the waveform of the list that the handle
 * selects. The tests set attributes and create, delete or clear lists in the engine, and after
 * each step they resolve the tree and read the resulting node.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "builders/components/outputPath/StdFuncWfmTypeBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class StdFuncWfmTypeBuilderTest : public OutputPathFixture {
protected:
    std::int32_t createList(WfmType waveform) {
        std::int32_t handle = 0;
        hardware.engine.createFrequencyList(static_cast<std::int32_t>(waveform), {1e3}, {1e-3}, handle);
        return handle;
    }

    // Resolves before reading, since a new attribute value or a changed list reaches the node only
    // when the builder runs.
    WfmType resolved() {
        tree.resolve();
        return channel.stdFunc.stdFuncWfmType.getCoerced();
    }

    FixtureAttribute<int> freqListHandle{registry, attributeId::kFreqListHandle, "0", -1};
    FixtureAttribute<WfmType> funcWaveform{registry, attributeId::kFuncWaveform, "0", WfmType::kSquare};
    FixtureAttribute<OutputMode> outputMode{registry, attributeId::kOutputMode, "0", OutputMode::kOutputFunc};
    StdFuncWfmTypeBuilder builder{
        tree, freqListHandle, funcWaveform, outputMode, channel.stdFunc.stdFuncWfmType, hardware};
};

TEST_F(StdFuncWfmTypeBuilderTest, OutsideFrequencyListModeTheWaveformAttributeCountsAndTheHandleIsNotRead) {
    createList(WfmType::kRampUp);
    createList(WfmType::kRampDown);
    freqListHandle.set(12345);
    // Both lists hold ramps, so a square can only have come from the attribute.
    EXPECT_EQ(resolved(), WfmType::kSquare);
    outputMode.set(OutputMode::kOutputArb);
    funcWaveform.set(WfmType::kTriangle);
    EXPECT_EQ(resolved(), WfmType::kTriangle);
}

TEST_F(StdFuncWfmTypeBuilderTest, InFrequencyListModeTheSelectedListsWaveformCounts) {
    outputMode.set(OutputMode::kOutputFreqList);
    EXPECT_EQ(resolved(), WfmType::kSine);

    // A list created or cleared takes effect without any attribute change.
    const std::int32_t triangle = createList(WfmType::kTriangle);
    EXPECT_EQ(resolved(), WfmType::kTriangle);

    // -1 beside several lists, or a deleted list's handle, selects none: a sine, as without a list.
    const std::int32_t rampUp = createList(WfmType::kRampUp);
    EXPECT_EQ(resolved(), WfmType::kSine);

    freqListHandle.set(rampUp);
    EXPECT_EQ(resolved(), WfmType::kRampUp);
    freqListHandle.set(triangle);
    EXPECT_EQ(resolved(), WfmType::kTriangle);
    // The handle still names the deleted list. The ramp-up list is now the only one left, but a
    // lone list is picked only for the handle -1, so the result is a sine.
    hardware.engine.deleteFrequencyList(triangle);
    EXPECT_EQ(resolved(), WfmType::kSine);

    hardware.engine.clearFrequencyLists();
    EXPECT_EQ(resolved(), WfmType::kSine);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
