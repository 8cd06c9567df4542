/*
 * Checks the helpers that read an attribute through an accessor and either answer its value or
 * raise a refusal describing it. The range checks work on coerced or desired values and list the
 * value with both limits; the finite check has no limits and raises a code chosen by the caller.
 * The tests set the attribute first and then call the helper through an accessor made earlier, so
 * the value must be read at the time of the call.
 */
#include "builders/utilities/RangeChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "builders/BuilderUtils.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class RangeChecksTest : public BuilderFixture {
protected:
    // One attribute sits on channel 0 and the other has no channel, so the refusals are checked
    // with and without a channel in their entries.
    FixtureAttribute<double> delay{registry, 1150417, "0", 0.0};
    FixtureAttribute<double> deviceWide{registry, attributeId::kExternalSampleClockMultiplier, nullptr, 0.0};
};

std::string floatEntry(const char* usage, const char* text) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":")" + text +
           R"(","value_type":"float"})";
}

TEST_F(RangeChecksTest, ACoercedValuePassesWithinTheToleranceOfItsLimitsAndNothingElseDoes) {
    midt::AttributeCoercedWriterAccessor<double> writer(probe, delay);
    struct Case {
        double value;
        bool passes;
    };
    // The limits are -5e-10 and 5e-10. A value past the maximum by a few parts in 10^16 of its
    // size passes as rounding, while -5.1e-10, two percent outside, does not. NaN and both
    // infinities are refused.
    const Case cases[] = {
        {5e-10, true},  {5.000000000000003e-10, true},
        {-5e-10, true}, {0.0, true},
        {6e-10, false}, {-5.1e-10, false},
        {kNaN, false},  {kInf, false},
        {-kInf, false},
    };
    for (const Case& c : cases) {
        delay.set(c.value);
        double answered = 0.0;
        const Refusal refusal = refusalOf([&] { answered = enforceCoercedInRange(writer, -5e-10, 5e-10); });
        EXPECT_EQ(refusal.code, c.passes ? 0 : qxtest::kIviInvalidValue) << c.value;
        if (c.passes) {
            EXPECT_EQ(answered, c.value);
        }
    }
}

TEST_F(RangeChecksTest, ARefusalNamesTheAttributeTheValueAndBothLimits) {
    midt::AttributeCoercedWriterAccessor<double> writer(probe, delay);
    delay.set(6e-10);
    Refusal refusal = refusalOf([&] { enforceCoercedInRange(writer, -5e-10, 5e-10); });
    EXPECT_EQ(refusal.constant, kInvalidValueConstant);
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(1150417, "0") + "," +
                                   floatEntry("kUsageTypeInvalidValue", "600.0e-12") + "," +
                                   floatEntry("kUsageTypeMinValue", "-500.000000e-12") + "," +
                                   floatEntry("kUsageTypeMaxValue", "500.000000e-12") + "]");

    // The second half goes through the desired-value reader and the attribute without a channel.
    // NaN must be refused although it compares false with either limit, and it is spelled "NaN" in
    // the entry.
    midt::AttributeDesiredReaderAccessor<double> reader(probe, deviceWide);
    deviceWide.set(kNaN);
    refusal = refusalOf([&] { enforceDesiredInRange(reader, 0.0, 1.0); });
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(attributeId::kExternalSampleClockMultiplier, nullptr) +
                                   "," + floatEntry("kUsageTypeInvalidValue", "NaN") + "," +
                                   floatEntry("kUsageTypeMinValue", "0.0") + "," +
                                   floatEntry("kUsageTypeMaxValue", "1.0") + "]");
}

// A NaN maximum opens the upper side only: 1e300 passes, while -1 is still refused by the minimum
// of 0.
TEST_F(RangeChecksTest, AMaximumThatIsNotANumberIsNotTested) {
    midt::AttributeDesiredReaderAccessor<double> reader(probe, deviceWide);
    deviceWide.set(1e300);
    EXPECT_EQ(refusalOf([&] { enforceDesiredInRange(reader, 0.0, kNaN); }).code, 0);
    deviceWide.set(-1.0);
    EXPECT_EQ(refusalOf([&] { enforceDesiredInRange(reader, 0.0, kNaN); }).code, qxtest::kIviInvalidValue);
}

TEST_F(RangeChecksTest, AFiniteValueIsAnsweredAndNaNOrInfinityRaiseTheGivenCode) {
    midt::AttributeDesiredReaderAccessor<double> reader(probe, delay);
    midt::AttributeCoercedWriterAccessor<double> writer(probe, deviceWide);
    delay.set(-1.5e300);
    // Size does not matter to this check: a huge negative value is finite and comes back
    // unchanged.
    EXPECT_EQ(checkFiniteValue(reader, qxtest::kErrorInvalidAttributeValue), -1.5e300);

    delay.set(kInf);
    // The code raised is the one passed in, not the invalid-value code of the range checks, and
    // the entries carry no limits.
    Refusal refusal = refusalOf([&] { checkFiniteValue(reader, qxtest::kErrorInvalidAttributeValue); });
    EXPECT_EQ(refusal.code, qxtest::kErrorInvalidAttributeValue);
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(1150417, "0") + "," +
                                   floatEntry("kUsageTypeInvalidValue", "Infinity") + "]");

    deviceWide.set(-kInf);
    refusal = refusalOf([&] { checkFiniteValue(writer, qxtest::kErrorInvalidAttributeValue); });
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(attributeId::kExternalSampleClockMultiplier, nullptr) +
                                   "," + floatEntry("kUsageTypeInvalidValue", "-Infinity") + "]");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
