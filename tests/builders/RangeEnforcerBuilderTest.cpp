/*
 * Checks the builder that passes an attribute's value to an output node if it lies within a
 * minimum and a maximum node. One test covers doubles with a small tolerance, the other an int
 * that is narrowed to 16 bits. A refused value leaves the output alone and is refused again on the
 * next pass.
 */
#include "builders/RangeEnforcerBuilder.h"

#include <gtest/gtest.h>

#include <limits>

#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

// Builds the expected text of one int32 usage entry; the number stands without quotes, unlike
// float entries.
std::string int32Entry(const char* usage, int value) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":)" + std::to_string(value) +
           R"(,"value_type":"int32_t"})";
}

class RangeEnforcerBuilderTest : public BuilderFixture {};

TEST_F(RangeEnforcerBuilderTest, DigitalGainWithinItsLimitsIsWrittenUnchanged) {
    FixtureAttribute<double> gain(registry, attributeId::kDigitalGain, "0", 1.0);
    midt::ConstNode<double> minimum("Minimum Digital Gain", -2.0);
    midt::ConstNode<double> maximum("Maximum Digital Gain", 2.0);
    midt::IntermediateNode<double> output("output");
    BuilderList builders;
    builders.add(
        std::make_unique<RangeEnforcerBuilder<double, double>>(tree, gain, output, minimum, maximum));
    // Both limits are inclusive. 2.0000000000000004 is the next double above 2.0 and passes as
    // rounding noise, while 2.001 does not. NaN needs its own row because each ordered comparison
    // with it is false, so a test for "below or above" would miss it.
    expectOnlyAcceptedValuesPass(gain, output,
                                 {{-2.0, true},
                                  {2.0, true},
                                  {2.0000000000000004, true},
                                  {0.25, true},
                                  {2.001, false},
                                  {-2.001, false},
                                  {kNaN, false}});
}

TEST_F(RangeEnforcerBuilderTest, ADacCodeIsStoredAsItsLow16BitsAndARefusalCarriesInt32Limits) {
    FixtureAttribute<int> idleValue(registry, attributeId::kIdleValue, "0", 0);
    midt::IntermediateNode<unsigned short> setting("qxFgenEngineSettings.idleValue");
    midt::ConstNode<int> minimum("Minimum DAC Code", -32768);
    midt::ConstNode<int> maximum("Maximum DAC Code", 32767);
    BuilderList builders;
    builders.add(std::make_unique<RangeEnforcerBuilder<int, unsigned short>>(tree, idleValue, setting,
                                                                             minimum, maximum));
    struct Case {
        int value;
        unsigned short stored;
    };
    // Narrowing keeps the value modulo 65536: -1 becomes 65535 and -32768 becomes 0x8000. The row
    // with 0 comes last because the check after the refusal expects 0 to be kept.
    for (const Case& c : {Case{-32768, 0x8000}, Case{-1, 65535}, Case{32767, 32767}, Case{0, 0}}) {
        idleValue.set(c.value);
        EXPECT_EQ(resolveTree().code, 0) << c.value;
        EXPECT_EQ(setting.getCoerced(), c.stored) << c.value;
    }

    idleValue.set(32768);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    // The limits appear as signed int32 values, in the attribute's type and not in that of the
    // unsigned setting.
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(attributeId::kIdleValue, "0") + "," +
                                   int32Entry("kUsageTypeInvalidValue", 32768) + "," +
                                   int32Entry("kUsageTypeMinValue", -32768) + "," +
                                   int32Entry("kUsageTypeMaxValue", 32767) + "]");
    EXPECT_EQ(setting.getCoerced(), 0);
    // Still marked: the next verification checks again.
    EXPECT_EQ(resolveTree().code, qxtest::kIviInvalidValue);
    // The low 16 bits of -32769 are 32767, a valid code, so the range must be checked before the
    // value is narrowed.
    idleValue.set(-32769);
    EXPECT_EQ(resolveTree().code, qxtest::kIviInvalidValue);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
