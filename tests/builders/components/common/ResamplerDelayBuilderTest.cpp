/*
 * Checks the conversion of a delay in seconds into the resampler's fractional delay word, and of
 * that word back into the adjustment really applied. `resolveWith` feeds in rate, delay and whole
 * periods, and one resolve then updates all three outputs. The period stays at 1 ns throughout.
 */
#include "builders/components/common/ResamplerDelayBuilder.h"

#include <gtest/gtest.h>

#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"

namespace qxVelmarQXFgenPlugin {
namespace {

class ResamplerDelayBuilderTest : public test::SessionFixture {
protected:
    // Marking `inputRate` makes the builder due in every case, so `wholePeriods`, which is set
    // without a mark of its own, is read again as well. All inputs must be in place before the
    // resolve.
    void resolveWith(double rate, double delay, std::uint16_t periods) {
        inputRate.setCoerced(rate);
        midt::DependencyEnabled::markResolveRequired(inputRate);
        absoluteDelay.recruitErrorInfo().setDesired(delay);
        wholePeriods.setCoerced(periods);
        tree.resolve();
    }

    midt::IntermediateNode<double> inputRate{"inputSampleRate"};
    StandardAttribute<double> period{deviceWide, attributeId::kLockstepFineAdjustmentPeriod, 1e-9};
    StandardAttribute<double> absoluteDelay{channel0, attributeId::kAbsoluteDelay, 0.0};
    midt::IntermediateNode<std::uint16_t> wholePeriods{"lockstepIntegerSampleDelay"};
    midt::IntermediateNode<std::uint32_t> delayWord{"qxFgenEngineSettings.resamplerSettings.delay"};
    midt::IntermediateNode<std::uint16_t> integerDelay{
        "qxFgenEngineSettings.resamplerSettings.integerSampleDelay"};
    midt::IntermediateNode<double> applied{"lockstepAppliedAdjustmentInSeconds"};
    ResamplerDelayBuilder builder{tree,         inputRate, period,       absoluteDelay,
                                  wholePeriods, delayWord, integerDelay, applied};
};

TEST_F(ResamplerDelayBuilderTest, TheFractionOfAnInputSampleIsAQ18WordReadSigned) {
    struct Case {
        double rate, delay;
        std::uint16_t periods;
        std::uint32_t word;
        double applied;
    };
    // The word is delay * rate * 2^18, truncated: 2.5 ns at 100 MHz is 0.25 sample, or 0x10000. In
    // the second row floating point lands just under 0.75, giving 0x2FFFF instead of 0x30000. Read
    // as signed 18 bits that is -65537, about -2.500038 ns, added to 2 periods of 1 ns. The third
    // row uses a rate of 2^20, where 0.75 is exact and reads as -0.25 sample. A rate of 0 gives
    // word 0, leaving only the whole periods.
    const Case cases[] = {
        {100e6, 2.5e-9, 0, 0x10000, 2.5e-9},
        {100e6, 7.5e-9, 2, 0x2FFFF, 2e-9 - 2.5000381469726565e-9},
        {1048576.0, 0.75 / 1048576.0, 0, 0x30000, -0.25 / 1048576.0},
        {0.0, 2.5e-9, 3, 0, 3e-9},
        {100e6, 0.0, 65535, 0, 65535e-9},
    };
    for (const Case& c : cases) {
        resolveWith(c.rate, c.delay, c.periods);
        EXPECT_EQ(delayWord.getCoerced(), c.word) << c.delay;
        EXPECT_DOUBLE_EQ(applied.getCoerced(), c.applied) << c.delay;
        EXPECT_EQ(integerDelay.getCoerced(), c.periods);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
