/*
 * Runs a FrequencyListExpert on a fixture board that either supports frequency lists or does not.
 * Tests set attributes or nodes, call the inherited verifyFailure, and then read published limits,
 * node values or the committed register settings. The order matters, because committed values are
 * examined after a verification that returned 0.
 */
#include "experts/components/freqlist/FrequencyListExpert.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/constants/AttributeIds.h"
#include "tests/experts/components/ModeExpertFixture.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class FrequencyListExpertTest : public ModeExpertFixture {
protected:
    // The default argument serves the plain fixture; the derived one passes false to get a board
    // without the feature.
    explicit FrequencyListExpertTest(bool supported = true) : ModeExpertFixture(supported) {}

    FrequencyListExpert expert{hardware,  dataRoot,     constants,
                               channel(), generation(), attributes.startTrigger,
                               nodes,     engineNodes()};
};

TEST_F(FrequencyListExpertTest, TheDevicesListLimitsArePublished) {
    // Available as soon as the expert is built, before the first verification.
    EXPECT_EQ(nodes.fpgaPathSelect.getCoerced(), PathSelect{1});
    // An assertion rather than an expectation, since the limits read below mean nothing if
    // verification failed.
    ASSERT_EQ(verifyFailure(), 0);
    EXPECT_TRUE(nodes.freqListFeatureEnabled.getCoerced());
    AttributeGroup& list = channel().frequencyList;
    EXPECT_EQ(attribute<int>(list, attributeId::kMinFreqListLength).getCoerced(), 1);
    EXPECT_EQ(attribute<int>(list, attributeId::kMaxFreqListLength).getCoerced(), 1024);
    EXPECT_EQ(attribute<double>(list, attributeId::kMinFreqListDuration).getCoerced(), 1e-8);
    EXPECT_EQ(attribute<double>(list, attributeId::kMaxFreqListDuration).getCoerced(), 2814749.76711);
    EXPECT_EQ(attribute<double>(list, attributeId::kFreqListDurationQuantum).getCoerced(), 1e-8);
}

TEST_F(FrequencyListExpertTest, TriggerModesMapToTheListsRegisterValues) {
    for (std::int32_t mode = 1; mode <= 4; ++mode) {
        attribute<TriggerMode>(attributes.startTrigger, attributeId::kTriggerMode)
            .setDesired(static_cast<TriggerMode>(mode));
        ASSERT_EQ(verifyFailure(), 0) << mode;
        // The register value is one less than the attribute value, so modes 1 to 4 become 0 to 3.
        // Verification runs in each pass because the setting has to be committed again after the
        // mode changes.
        EXPECT_EQ(static_cast<std::int32_t>(committed().freqListSettings.triggerMode), mode - 1);
    }
}

TEST_F(FrequencyListExpertTest, OutsideFrequencyListModeASineWithoutSteps) {
    std::int32_t handle = 0;
    // Puts a real one-step list into the engine, so the empty data array below results from the
    // output mode and not from a lack of lists.
    hardware.engine.createFrequencyList(3, {1e6}, {1e-3}, handle);
    nodes.outputMode.setCoerced(OutputMode::kOutputFunc);
    ASSERT_EQ(verifyFailure(), 0);
    EXPECT_EQ(nodes.wfmType.getCoerced(), WfmType::kSine);
    EXPECT_TRUE(committed().frequencyListDataArray.empty());
}

class FrequencyListExpertWithoutSupportTest : public FrequencyListExpertTest {
protected:
    FrequencyListExpertWithoutSupportTest() : FrequencyListExpertTest(false) {}
};

TEST_F(FrequencyListExpertWithoutSupportTest, TheFeatureIsOffAndTheHandleIsPinned) {
    ASSERT_EQ(verifyFailure(), 0);
    // Path and waveform type have the same values as on a supporting board in function mode; what
    // differs is the feature flag and the refusal of a handle below.
    EXPECT_EQ(nodes.fpgaPathSelect.getCoerced(), PathSelect{1});
    EXPECT_FALSE(nodes.freqListFeatureEnabled.getCoerced());
    EXPECT_EQ(nodes.wfmType.getCoerced(), WfmType::kSine);
    attribute<int>(channel().frequencyList, attributeId::kFreqListHandle).setDesired(200000);
    EXPECT_EQ(verifyFailure(), static_cast<std::int32_t>(0xBFFA90BB));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
