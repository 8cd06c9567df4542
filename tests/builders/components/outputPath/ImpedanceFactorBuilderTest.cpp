/*
 * Checks the factor load / (load + output impedance) that the builder leaves on the channel node,
 * where a load of -1 stands for one equal to the output impedance. Accepted pairs go through one
 * helper that sets both attributes, resolves the tree and reads the node. Refused loads are set
 * directly and resolved through resolveTree, which hands the refusal back as a value. The node is
 * then read again to show that the earlier factor still stands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "builders/components/outputPath/ImpedanceFactorBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class ImpedanceFactorBuilderTest : public OutputPathFixture {
protected:
    double factorFor(double load, double output) {
        loadImpedance.set(load);
        outputImpedance.set(output);
        tree.resolve();
        return channel.impedanceFactor.getCoerced();
    }

    FixtureAttribute<double> loadImpedance{registry, attributeId::kLoadImpedance, "0", -1.0};
    FixtureAttribute<double> outputImpedance{registry, attributeId::kOutputImpedance, "0", 50.0};
    // Members are constructed in the order of their declaration, so the builder has to stay below
    // the two attributes it is given.
    ImpedanceFactorBuilder builder{tree, {loadImpedance, outputImpedance}, channel.impedanceFactor};
};

TEST_F(ImpedanceFactorBuilderTest, DividesTheLoadByTheWholeImpedanceAndTakesMinusOneAsAMatchedLoad) {
    EXPECT_DOUBLE_EQ(factorFor(-1.0, 50.0), 0.5);
    // The matched load follows the output impedance: 75 / (75 + 75) is 0.5, just as with 50.
    EXPECT_DOUBLE_EQ(factorFor(-1.0, 75.0), 0.5);
    EXPECT_DOUBLE_EQ(factorFor(50.0, 50.0), 0.5);
    EXPECT_DOUBLE_EQ(factorFor(1e6, 50.0), 1e6 / 1000050.0);
    EXPECT_DOUBLE_EQ(factorFor(1e-9, 50.0), 1e-9 / (50.0 + 1e-9));
}

// Every read resolves the builder, so the refusal names the attribute whatever the caller asked for.
TEST_F(ImpedanceFactorBuilderTest, RefusesANegativeLoadNamingTheAttributeTheValueAndTheIntegerMinimum) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInfinity = std::numeric_limits<double>::infinity();
    // The value -1.0000001 is printed as -1.000000 and still refused, so the matched load is not
    // recognised by its rounded text.
    const struct {
        double load;
        const char* shown;
    } cases[] = {{-0.5, "-500.0e-3"}, {-2.0, "-2.0"},          {-1.0000001, "-1.000000"},
                 {kNaN, "NaN"},       {kInfinity, "Infinity"}, {-kInfinity, "-Infinity"}};
    // Starts from a factor near 1, which cannot be mistaken for the 0.5 of a matched load.
    ASSERT_DOUBLE_EQ(factorFor(1e6, 50.0), 1e6 / 1000050.0);
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.shown);
        loadImpedance.set(refused.load);
        const Refusal caught = resolveTree();
        EXPECT_EQ(caught.code, qxtest::kIviInvalidValue);
        EXPECT_THAT(caught.entries,
                    ::testing::StartsWith(R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier")"));
        EXPECT_THAT(
            caught.entries,
            ::testing::EndsWith(
                std::string(R"({"type":"usage","usage":"kUsageTypeRequestedValue","value":")") +
                refused.shown +
                R"(","value_type":"float"},)"
                R"({"type":"usage","usage":"kUsageTypeMinValue","value":0,"value_type":"int32_t"}])"));
        // A refused load writes nothing, so the factor of the 1e6 load outlasts each of the six
        // cases.
        EXPECT_DOUBLE_EQ(channel.impedanceFactor.getCoerced(), 1e6 / 1000050.0);
    }
}

// Every gain and offset is computed by dividing by the factor, so a shorted load would reach the board's
// settings as a division by zero.
TEST_F(ImpedanceFactorBuilderTest, RefusesALoadOfZeroNamingTheAttributeAndKeepsTheFactor) {
    ASSERT_DOUBLE_EQ(factorFor(50.0, 50.0), 0.5);
    loadImpedance.set(0.0);
    const Refusal caught = resolveTree();
    EXPECT_EQ(caught.code, qxtest::kIviInvalidValue);
    EXPECT_THAT(caught.entries, ::testing::HasSubstr("kUsageTypeAttributeIdentifier"));
    EXPECT_THAT(caught.entries, ::testing::HasSubstr("0 ohms"));
    EXPECT_DOUBLE_EQ(channel.impedanceFactor.getCoerced(), 0.5);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
