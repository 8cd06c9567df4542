/*
 * Tests the attribute kinds that wrap an atat::Attribute and register it for a channel or the
 * whole device. The explicit instantiations build each kind for its value types, and the tests
 * then reach the wrapped attribute through recruitErrorInfo. They check that a read-only kind
 * refuses only the user, that a range is applied when one is given, and that a default attribute
 * works with its enforcer and the state machine to block a verify while its value is not the
 * default.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frameworks/attributeKinds/DefaultAttribute.h"
#include "frameworks/attributeKinds/OnTheFlyAttribute.h"
#include "frameworks/attributeKinds/ReadOnlyAttribute.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/builders/DefaultEnforcerBuilder.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {

// Every kind exists for every value type the attribute groups build it with.
template class StandardAttribute<int>;
// Explicit instantiation compiles all members of the class for the type, so a member that does not
// fit one of these types breaks the build here even if no test calls it.
template class StandardAttribute<unsigned int>;
template class StandardAttribute<long>;
template class StandardAttribute<double>;
template class StandardAttribute<bool>;
template class StandardAttribute<std::string>;
template class StandardAttribute<AnalogPath>;
template class StandardAttribute<IdleBehavior>;
template class StandardAttribute<WaitBehavior>;
template class StandardAttribute<OutputMode>;
template class StandardAttribute<SampleClockMode>;
template class StandardAttribute<TriggerType>;
template class StandardAttribute<TriggerMode>;
template class ReadOnlyAttribute<int>;
template class ReadOnlyAttribute<unsigned int>;
template class ReadOnlyAttribute<unsigned long>;
template class ReadOnlyAttribute<double>;
template class ReadOnlyAttribute<bool>;
template class ReadOnlyAttribute<std::string>;
template class OnTheFlyAttribute<int>;
template class OnTheFlyAttribute<unsigned int>;
template class OnTheFlyAttribute<double>;
template class OnTheFlyAttribute<bool>;
template class OnTheFlyAttribute<std::string>;
template class OnTheFlyAttribute<TerminalConfiguration>;
template class OnTheFlyAttribute<WfmType>;
template class OnTheFlyAttribute<TriggerEdge>;
template class DefaultAttribute<int>;
template class DefaultAttribute<unsigned int>;
template class DefaultAttribute<double>;
template class DefaultAttribute<bool>;
template class DefaultAttribute<std::string>;
template class DefaultAttribute<TriggerEdge>;

namespace {

class AttributeKindsTest : public test::SessionFixture {};

TEST_F(AttributeKindsTest, AReadOnlyAttributeReadsItsDefaultAndRefusesTheUserButNotTheDriver) {
    ReadOnlyAttribute<int> count(deviceWide, 1150272, 5);
    atat::Attribute<int>& value = count.recruitErrorInfo();
    // A device-wide attribute is registered under the empty channel name.
    EXPECT_TRUE(registry.isRegistered(1150272, ""));
    EXPECT_EQ(value.get(), 5);
    qxerr::Status caught;
    qxtest::expectThrows([&] { value.set(6); }, caught);
    EXPECT_EQ(caught.code, qxtest::kIviAttrNotWritable);
    // Being device-wide, the error carries the identifier but no channel entry.
    EXPECT_EQ(
        qxtest::orderedDataOf(caught),
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150272,"value_type":"uint32_t"}])");
    // A driver write does not pass through the setter that refused the user, so the same value is
    // accepted.
    value.setDesired(6);
    EXPECT_EQ(value.getDesired(), 6);
}

// Holds values to [-1, 1].
class ClampRange : public atat::Range<double> {
public:
    double coerce(const double& value) const override { return std::clamp(value, -1.0, 1.0); }
    // Compares exactly, without the tolerance NullRange allows for doubles.
    bool equal(const double& a, const double& b) const override { return a == b; }
};

TEST_F(AttributeKindsTest, ADoubleAttributeCoercesThroughItsRangeOnlyWhenItHasOne) {
    ClampRange range;
    // Without a range, 123.5 comes through unchanged. With one, 5.0 is held to 1.0 and -5.0 to
    // -1.0, for the standard and the on-the-fly kind alike.
    StandardAttribute<double> free(channel0, 1250102, 1.0);
    StandardAttribute<double> clamped(channel0, 1250103, 0.0, &range);
    OnTheFlyAttribute<double> clampedOnTheFly(channel0, 1250202, 0.0, &range);
    free.recruitErrorInfo().set(123.5);
    clamped.recruitErrorInfo().set(5.0);
    clampedOnTheFly.recruitErrorInfo().set(-5.0);
    EXPECT_EQ(free.recruitErrorInfo().getCoerced(), 123.5);
    EXPECT_EQ(clamped.recruitErrorInfo().getCoerced(), 1.0);
    EXPECT_EQ(clampedOnTheFly.recruitErrorInfo().getCoerced(), -1.0);
}

TEST_F(AttributeKindsTest, ADefaultAttributeChangedWhenCommittedGoesBackToConfiguringAndFailsTheNextVerify) {
    DefaultAttribute<bool> flatness(channel0, 1150323, false);
    // Ties the attribute to the verify step: while its value differs from the default, verify
    // fails with the code given here. It refers to flatness, so it is declared after it.
    midt::DefaultEnforcerBuilder<bool> enforcer(tree, flatness, qxtest::kIviInvalidValue);
    // The enforcer's partner can also be handled without knowing its value type, through this
    // non-template base.
    EXPECT_NE(dynamic_cast<GenericDefaultAttribute*>(&flatness), nullptr);
    // Brings the machine to committed first, so that the fall back to configuring below is the
    // effect of the set.
    reach(amiss::kCommitted);

    flatness.recruitErrorInfo().set(true);
    EXPECT_EQ(machine.getState(), amiss::kConfiguring);
    qxerr::Status caught;
    // The value is true and the default false, so verify throws, and the machine stays in
    // configuring instead of reaching verified.
    qxtest::expectThrows([&] { machine.verify(); }, caught);
    EXPECT_EQ(caught.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(machine.getState(), amiss::kConfiguring);

    // Back at the default, the same verify succeeds, which shows that the earlier failure leaves
    // no lasting mark.
    flatness.recruitErrorInfo().reset();
    machine.verify();
    EXPECT_EQ(machine.getState(), amiss::kVerified);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
