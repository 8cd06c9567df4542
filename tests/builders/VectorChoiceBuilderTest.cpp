/*
 * Checks the builder that accepts an attribute's value if a list node contains it and then writes
 * it to an output node. The tests cover enumerations, where the match is exact, and doubles, where
 * it allows a tiny difference. A refusal names the value and the allowed list in stored order, and
 * the output keeps its last accepted value. An empty list restricts nothing.
 */
#include "builders/VectorChoiceBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/SampleClockMode.h"
#include "frameworks/enums/TerminalConfiguration.h"
#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class VectorChoiceBuilderTest : public BuilderFixture {};

TEST_F(VectorChoiceBuilderTest, AnOutputModeTheBoardLacksIsRefusedWithTheAllowedModesInTheirOrder) {
    FixtureAttribute<OutputMode> mode(registry, attributeId::kOutputMode, "0", OutputMode::kOutputArb);
    // The refusal must repeat this order, which reads 0, 1, 2, 101 in numbers.
    midt::ConstNode<std::vector<OutputMode>> allowed(
        "Allowed Output Modes", {OutputMode::kOutputFunc, OutputMode::kOutputArb, OutputMode::kOutputSeq,
                                 OutputMode::kOutputFreqList});
    midt::IntermediateNode<OutputMode> outputMode("outputMode");
    BuilderList builders;
    builders.add(std::make_unique<VectorChoiceBuilder<OutputMode>>(tree, mode, allowed, outputMode));

    // An accepted value comes first, so that the last check can show the output still holds it
    // after the refusal.
    mode.set(OutputMode::kOutputFreqList);
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_EQ(outputMode.getCoerced(), OutputMode::kOutputFreqList);

    // Its number is 102, which the list of this board does not contain.
    mode.set(OutputMode::kOutputScript);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(refusal.constant, kInvalidValueConstant);
    const std::string type = R"({"type":"enum","id":1250001,"comment":"Output Mode","value_type":"int32_t"})";
    EXPECT_EQ(refusal.entries,
              "[" + attributeEntries(attributeId::kOutputMode, "0") +
                  R"(,{"type":"usage","usage":"kUsageTypeInvalidValue","value":102,"value_type":)" + type +
                  R"(},{"type":"usage","usage":"kUsageTypeValidValues","value":[0,1,2,101],"value_type":)" +
                  type + "}]");
    EXPECT_EQ(outputMode.getCoerced(), OutputMode::kOutputFreqList);
}

// The attribute is registered with nullptr instead of a channel, so the refusal must carry no
// channel entry.
TEST_F(VectorChoiceBuilderTest, ADeviceWideRefusalNamesNoChannelAndKeepsTheStoredOrder) {
    FixtureAttribute<TriggerMode> triggerMode(registry, attributeId::kTriggerMode, nullptr,
                                              TriggerMode::kContinuous);
    // In numbers this is 4, 2, 1, 3. The order is deliberately unsorted: a builder that sorted the
    // list would report 1, 2, 3, 4 and fail the check below.
    midt::ConstNode<std::vector<TriggerMode>> allowed(
        "Allowed Trigger Modes",
        {TriggerMode::kBurst, TriggerMode::kContinuous, TriggerMode::kSingle, TriggerMode::kStepped});
    BuilderList builders;
    // The attribute is input and output at once, so an accepted value is written back to the
    // attribute itself.
    builders.add(std::make_unique<VectorChoiceBuilder<TriggerMode>>(tree, triggerMode, allowed, triggerMode));
    triggerMode.set(static_cast<TriggerMode>(7));
    const std::string entries = resolveTree().entries;
    EXPECT_EQ(entries.find("kUsageTypeChannelName"), std::string::npos);
    EXPECT_NE(entries.find(R"("value":[4,2,1,3])"), std::string::npos) << entries;
}

// An accepted value is stored as it was asked for and not replaced by the list's 50.0.
TEST_F(VectorChoiceBuilderTest, AnImpedanceMatchesWithinTheToleranceAndIsStoredAsAsked) {
    FixtureAttribute<double> impedance(registry, attributeId::kOutputImpedance, "1", 50.0);
    midt::ConstNode<std::vector<double>> allowed("Allowed Output Impedances", {50.0});
    midt::IntermediateNode<double> output("output");
    BuilderList builders;
    builders.add(std::make_unique<VectorChoiceBuilder<double>>(tree, impedance, allowed, output));
    // The rows bracket the tolerance: a difference of 1e-13 passes and one of 1e-4 is refused. NaN
    // must stay the last row, because the check below relies on the attribute still holding it.
    expectOnlyAcceptedValuesPass(impedance, output,
                                 {{50.0000000000001, true},
                                  {50.0, true},
                                  {49.99999999999996, true},
                                  {50.0001, false},
                                  {75.0, false},
                                  {kNaN, false}});
    // Nothing was set since the helper ran, so this pass refuses the NaN again. Floating-point
    // values are written as strings, which gives NaN a form that JSON numbers lack.
    EXPECT_EQ(
        resolveTree().entries,
        "[" + attributeEntries(attributeId::kOutputImpedance, "1") +
            R"(,{"type":"usage","usage":"kUsageTypeInvalidValue","value":"NaN","value_type":"float"})"
            R"(,{"type":"usage","usage":"kUsageTypeValidValues","value":["50.0"],"value_type":"float"}])");
}

// With an empty list there is nothing to compare with, so even NaN passes. A builder that just
// searched the list would refuse every value instead.
TEST_F(VectorChoiceBuilderTest, AnEmptyAllowedListAcceptsEveryValue) {
    FixtureAttribute<double> impedance(registry, attributeId::kOutputImpedance, "0", 50.0);
    midt::ConstNode<std::vector<double>> allowed("Allowed Output Impedances", {});
    midt::IntermediateNode<double> output("output");
    BuilderList builders;
    builders.add(std::make_unique<VectorChoiceBuilder<double>>(tree, impedance, allowed, output));
    // Just the code is checked for NaN, since NaN does not equal itself and EXPECT_EQ on the
    // output would fail.
    impedance.set(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(resolveTree().code, 0);
    impedance.set(1e6);
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_EQ(output.getCoerced(), 1e6);
}

// Every enumeration the experts check this way refuses with enumeration entries of its attribute.
template <typename Enumeration>
class VectorChoiceOfEnumerationTest : public BuilderFixture {};

using CheckedEnumerations =
    ::testing::Types<OutputMode, SampleClockMode, TerminalConfiguration, TriggerMode, TriggerType, WfmType>;
// Instantiates the typed test once for each enumeration in the list; a further enumeration needs
// just an entry there.
TYPED_TEST_SUITE(VectorChoiceOfEnumerationTest, CheckedEnumerations);

// Members of the fixture are reached through this-> because the base class depends on TypeParam
// and plain names would not be looked up in it.
TYPED_TEST(VectorChoiceOfEnumerationTest, AValueOutsideTheListIsRefusedAsAnEnumerationOfItsAttribute) {
    // The same attribute id serves every enumeration, so one expected id, 1150365, fits all the
    // instances. The type id thus follows the attribute and not the C++ enumeration.
    FixtureAttribute<TypeParam> attribute(this->registry, attributeId::kTerminalConfiguration, "0",
                                          TypeParam{});
    // 300 need not be a named value of TypeParam; what counts is that it is in the list.
    midt::ConstNode<std::vector<TypeParam>> allowed("allowed", {static_cast<TypeParam>(300)});
    midt::IntermediateNode<TypeParam> output("output");
    BuilderList builders;
    builders.add(std::make_unique<VectorChoiceBuilder<TypeParam>>(this->tree, attribute, allowed, output));
    attribute.set(static_cast<TypeParam>(300));
    EXPECT_EQ(this->resolveTree().code, 0);
    EXPECT_EQ(output.getCoerced(), static_cast<TypeParam>(300));
    attribute.set(static_cast<TypeParam>(9999));
    const std::string entries = this->resolveTree().entries;
    // The fragment stops after the id, so the rest of the type text is left open.
    EXPECT_NE(entries.find(R"("value":9999,"value_type":{"type":"enum","id":1150365)"), std::string::npos)
        << entries;
    EXPECT_NE(entries.find(R"("value":[300],"value_type":{"type":"enum","id":1150365)"), std::string::npos)
        << entries;
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
