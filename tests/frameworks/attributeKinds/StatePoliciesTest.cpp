/*
 * Tests how the smart-state and on-the-fly policies treat reads and changes in the different
 * session states. Each fixture hangs a builder under the session's tree that coerces the attribute
 * to ten times its desired value, so a read of 30 after setting 3 proves that the tree resolved. A
 * change then leads to a refusal, a step down to configuring or a call to the companion, and the
 * recorded calls and the machine's state show which one happened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frameworks/attributeKinds/OnTheFlyAttribute.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Coerces an attribute to ten times its desired value, so that a read shows whether the tree resolved.
class TenfoldBuilder : public midt::BuilderBase {
public:
    TenfoldBuilder(midt::Dependency& parent, midt::CoercedWriterAttributeRecruiterInterface<int>& attribute)
        : BuilderBase(parent, "Tenfold Builder"), value_(getDependencyEnabled(), attribute) {}
    // The same accessor reads the desired value and writes the coerced one: 3 becomes 30.
    void resolve() override { value_.setCoerced(value_.getDesired() * 10); }

private:
    midt::AttributeCoercedWriterAccessor<int> value_;
};

class SmartStatePoliciesTest : public test::SessionFixture {
protected:
    // Expects the caller to have set 7, cleaned the attribute and reached the generating state
    // with the board not done. The change comes as a plain function pointer, so one set of checks
    // serves both set and reset; lambdas without captures convert to it.
    void expectRefusedWhileRunning(void (*change)(atat::Attribute<int>&)) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { change(value); }, caught);
        EXPECT_EQ(caught.code, qxtest::kErrorDeviceIsRunning);
        EXPECT_EQ(qxtest::errorConstantOf(caught), "errorDeviceIsRunning");
        // The error names the attribute alone, without a channel, although the attribute belongs
        // to channel "0".
        EXPECT_EQ(
            qxtest::orderedDataOf(caught),
            R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250001,"value_type":"uint32_t"}])");
        EXPECT_EQ(value.getDesired(), 7);
        EXPECT_TRUE(value.isSetByUser());
        EXPECT_FALSE(value.isDirty());
        EXPECT_EQ(machine.getState(), amiss::kGenerating);
        EXPECT_THAT(board.calls, IsEmpty());
    }

    // The builder stands after the attribute it writes and is destroyed first, which takes its
    // edges out while the attribute and the tree still exist.
    StandardAttribute<int> mode{channel0, 1250001, 1};
    atat::Attribute<int>& value = mode.recruitErrorInfo();
    TenfoldBuilder coercion{tree, mode};
};

TEST_F(SmartStatePoliciesTest, AReadWhileConfiguringResolvesTheTreeOnceAndLeavesTheSessionVerified) {
    value.set(3);
    // The first read finds the session configuring and verifies it, which runs the builder. The
    // second finds it verified and adds no call, so a single "verify" is recorded.
    EXPECT_EQ(value.get(), 30);
    EXPECT_EQ(value.get(), 30);
    EXPECT_THAT(board.calls, ElementsAre("verify"));
    EXPECT_EQ(machine.getState(), amiss::kVerified);
}

TEST_F(SmartStatePoliciesTest, AReadInAnyLaterStateNeverVerifies) {
    // The loop climbs one session further and further, as reach() does not step down; the states
    // therefore have to stand in rising order.
    for (amiss::SessionState state : {amiss::kVerified, amiss::kCommitted, amiss::kGenerating}) {
        reach(state);
        value.get();
        EXPECT_THAT(board.calls, IsEmpty()) << state;
    }
}

TEST_F(SmartStatePoliciesTest, ASetOrResetWhileGeneratingAndNotDoneIsRefusedAndChangesNothing) {
    // The value has to be set before the climb, because a set in the generating state is the very
    // thing refused. Resolving cleans the attribute, so a refused change that left it dirty would
    // be noticed.
    value.set(7);
    tree.resolve();
    reach(amiss::kGenerating);
    expectRefusedWhileRunning([](atat::Attribute<int>& attribute) { attribute.set(8); });
    expectRefusedWhileRunning([](atat::Attribute<int>& attribute) { attribute.reset(); });
}

TEST_F(SmartStatePoliciesTest, ASetWhileGeneratingAndDoneStepsTheSessionDownToConfiguring) {
    reach(amiss::kGenerating);
    board.done = true;
    value.set(4);
    // Checked before the read below, which verifies again and would add a call to the list.
    EXPECT_THAT(board.calls, ElementsAre("abort", "uncommit", "unverify"));
    EXPECT_EQ(machine.getState(), amiss::kConfiguring);
    EXPECT_EQ(value.get(), 40);
}

TEST_F(SmartStatePoliciesTest, SettingTheCurrentValueInACommittedSessionStillGoesBackToConfiguring) {
    value.set(1);
    reach(amiss::kCommitted);
    // The desired value is 1 already, yet the smart setter steps down without comparing; the
    // on-the-fly setter below behaves differently for an equal value.
    value.set(1);
    EXPECT_THAT(board.calls, ElementsAre("uncommit", "unverify"));
    EXPECT_EQ(machine.getState(), amiss::kConfiguring);
}

class OnTheFlyPoliciesTest : public test::SessionFixture {
protected:
    OnTheFlyAttribute<int> amplitude{channel0, 1250102, 1};
    atat::Attribute<int>& value = amplitude.recruitErrorInfo();
    TenfoldBuilder coercion{tree, amplitude};
};

TEST_F(OnTheFlyPoliciesTest, SettingTheValueACleanAttributeHasCallsNothing) {
    // Setting and resolving before the climb gives the second set(5) a clean attribute that
    // already holds 5, so there is nothing to pass on to board or companion.
    value.set(5);
    tree.resolve();
    reach(amiss::kCommitted);
    value.set(5);
    EXPECT_THAT(board.calls, IsEmpty());
    EXPECT_THAT(onTheFly.calls, IsEmpty());
    EXPECT_EQ(machine.getState(), amiss::kCommitted);
}

TEST_F(OnTheFlyPoliciesTest, AChangeWhileGeneratingGoesToTheCompanionAndTheSessionKeepsGenerating) {
    reach(amiss::kGenerating);
    value.set(2);
    EXPECT_THAT(onTheFly.calls, ElementsAre("apply 1250102@0"));
    EXPECT_THAT(board.calls, IsEmpty());
    EXPECT_EQ(machine.getState(), amiss::kGenerating);

    // The companion now throws from apply. The desired value must stay at 2, the last value it
    // accepted, and the session goes on generating.
    onTheFly.refusing = true;
    qxerr::Status caught;
    qxtest::expectThrows([&] { value.set(3); }, caught);
    EXPECT_EQ(caught.code, qxtest::kIviAttributeNotSupported);
    EXPECT_EQ(value.getDesired(), 2);
    EXPECT_EQ(machine.getState(), amiss::kGenerating);
}

TEST_F(OnTheFlyPoliciesTest, AChangeWhenNotGeneratingGoesBackToConfiguring) {
    for (amiss::SessionState state : {amiss::kVerified, amiss::kCommitted}) {
        reach(state);
        // Adding one makes a real change in both rounds, 1 to 2 and then 2 to 3; an equal value
        // would take the path without calls. The set drops the session to configuring, so the next
        // reach() starts from the bottom.
        value.set(value.getDesired() + 1);
        EXPECT_EQ(machine.getState(), amiss::kConfiguring) << state;
        EXPECT_THAT(onTheFly.calls, IsEmpty());
    }
}

class OnTheFlyGetterTest : public test::SessionFixture {};

TEST_F(OnTheFlyGetterTest, ReadsTheLiveValueInEveryState) {
    midt::DependencyAttribute<int> space(1150325, nullptr, registry, 0, catalogue.onTheFlyGetterInt(),
                                         catalogue.readOnlySetterInt());
    atat::Attribute<int>& value = space.recruitErrorInfo();
    onTheFly.liveValue = 4096;
    EXPECT_EQ(value.get(), 4096);
    // The read while configuring verifies the session although the value itself comes from the
    // companion.
    EXPECT_THAT(board.calls, ElementsAre("verify"));
    reach(amiss::kGenerating);
    onTheFly.liveValue = 128;
    EXPECT_EQ(value.get(), 128);
    // Both reads are listed because reach() clears the board's calls and not the companion's.
    // Nothing follows the "@", as the attribute has no channel.
    EXPECT_THAT(onTheFly.calls, ElementsAre("read 1150325@", "read 1150325@"));
    EXPECT_THAT(board.calls, IsEmpty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
