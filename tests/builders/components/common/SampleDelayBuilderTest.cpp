/*
 * Checks how a lockstep delay is divided into a small absolute delay and a count of whole periods.
 * The absolute delay builder folds the lockstep delay to within half a period of zero, unless a
 * user has set the absolute delay. The sample delay builder turns what remains into periods,
 * modulo the ratio, and so depends on the absolute delay settled in the same resolve.
 */
#include "builders/components/common/SampleDelayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/components/common/Refusal.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// One channel's delay attributes with a period of 1 ns and a ratio of 8, and both delay builders.
class SampleDelayBuilderTest : public test::SessionFixture {
protected:
    void setLockstepDelay(double seconds) { lockstepDelay.recruitErrorInfo().setDesired(seconds); }
    double absolute() { return absoluteDelay.recruitCoercedReader().getCoerced(); }

    StandardAttribute<double> period{deviceWide, attributeId::kLockstepFineAdjustmentPeriod, 1e-9};
    StandardAttribute<unsigned int> ratio{deviceWide, attributeId::kLockstepAdcToFpgaRatio, 8};
    StandardAttribute<double> lockstepDelay{deviceWide, attributeId::kInternalLockstepDelay, 0.0};
    StandardAttribute<double> absoluteDelay{channel0, attributeId::kAbsoluteDelay, 0.0};
    midt::IntermediateNode<std::uint16_t> integerDelay{"lockstepIntegerSampleDelay"};
    AbsoluteDelayBuilder absoluteBuilder{tree, period, lockstepDelay, absoluteDelay};
    LockstepSampleDelayBuilder sampleBuilder{tree, period, ratio, lockstepDelay, absoluteDelay, integerDelay};
};

TEST_F(SampleDelayBuilderTest, TheLockstepDelayIsFoldedIntoHalfAPeriodEitherSide) {
    struct Case {
        double lockstepDelay, absolute;
        std::uint16_t periods;
    };
    // The count comes from (lockstep delay - absolute delay) / period, rounded to the nearest
    // whole number. For 3.7 ns the nearest multiple is 4 ns, so the absolute part is -0.3 ns and
    // the count is 4; for 3.3 ns they are 0.3 ns and 3.
    for (const Case& c :
         {Case{3.3e-9, 0.3e-9, 3}, Case{3.7e-9, -0.3e-9, 4}, Case{-0.2e-9, -0.2e-9, 0}, Case{0.0, 0.0, 0}}) {
        setLockstepDelay(c.lockstepDelay);
        tree.resolve();
        EXPECT_NEAR(absolute(), c.absolute, 1e-18) << c.lockstepDelay;
        EXPECT_EQ(integerDelay.getCoerced(), c.periods) << c.lockstepDelay;
    }
}

// The accepted range includes +0.5 ns, but that end is coerced to -0.5 ns, so the coerced result
// stays below half a period. 0.6 ns is refused, with both limits in the entries.
TEST_F(SampleDelayBuilderTest, AUserDelayMustLieWithinHalfAPeriodAndHalfAPeriodIsTakenBack) {
    absoluteDelay.recruitErrorInfo().apiSet(0.5e-9);
    tree.resolve();
    EXPECT_EQ(absolute(), -0.5e-9);

    absoluteDelay.recruitErrorInfo().apiSet(0.6e-9);
    EXPECT_EQ(
        test::refusalOf(tree, qxtest::kIviInvalidValue),
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150413,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":"600.0e-12","value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeMinValue","value":"-500.000000e-12","value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeMaxValue","value":"500.000000e-12","value_type":"float"}])");

    // Reset drops the refused user value. Without it the user's delay would still take precedence
    // and the lockstep delay would not be folded.
    absoluteDelay.recruitErrorInfo().reset();
    setLockstepDelay(3.3e-9);
    tree.resolve();
    EXPECT_NEAR(absolute(), 0.3e-9, 1e-18);
}

// The entries contain no channel name because the lockstep delay is a device-wide attribute,
// unlike the absolute delay above.
TEST_F(SampleDelayBuilderTest, ALockstepDelayThatIsNotFiniteIsRefused) {
    setLockstepDelay(std::numeric_limits<double>::infinity());
    EXPECT_EQ(
        test::refusalOf(tree, qxtest::kIviInvalidValue),
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1151003,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":"Infinity","value_type":"float"}])");
}

TEST_F(SampleDelayBuilderTest, ANegativeCountWrapsBeforeTheModuloAndARatioOfZeroGivesZero) {
    // A user value of 0 keeps the absolute delay from following the lockstep delay, so the whole
    // -1.7 ns goes into the count.
    absoluteDelay.recruitErrorInfo().apiSet(0.0);
    setLockstepDelay(-1.7e-9);  // q = -1.2
    tree.resolve();
    // Here q is -1.7 + 0.5, which truncates to -1. As an unsigned number that is all ones, and
    // modulo 8 leaves 7; rounding down to -2 would have given 6.
    EXPECT_EQ(integerDelay.getCoerced(), 7);

    // A modulo by zero is undefined in C++, so a ratio of 0 has to be handled apart and yields a
    // count of 0.
    ratio.recruitErrorInfo().setDesired(0);
    tree.resolve();
    EXPECT_EQ(integerDelay.getCoerced(), 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
