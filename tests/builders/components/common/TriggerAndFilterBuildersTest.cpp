/*
 * Checks two small builders by setting an attribute or node, resolving the tree and reading the
 * coerced result. One turns the start trigger type into a wait flag, and the other copies a filter
 * state decided elsewhere back into the attribute that reports it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "builders/components/common/AnalogFilterEnabledBuilder.h"
#include "builders/components/common/ImmediateTriggerBuilder.h"
#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class TriggerAndFilterBuildersTest : public BuilderFixture {
protected:
    BuilderList builders;
};

TEST_F(TriggerAndFilterBuildersTest, OnlyAnImmediateStartTriggerLetsEveryChannelStartWithoutWaiting) {
    // One attribute without a channel feeds both builders, while each builder writes a wait node
    // of its own.
    FixtureAttribute<TriggerType> startType(registry, attributeId::kStartTriggerType, nullptr,
                                            TriggerType::kNone);
    midt::IntermediateNode<std::uint8_t> wait0("qxFgenEngineSettings.waitForTrigger");
    midt::IntermediateNode<std::uint8_t> wait1("qxFgenEngineSettings.waitForTrigger");
    BuilderList localBuilders;  // destroyed before this test's own nodes
    localBuilders.add(std::make_unique<ImmediateTriggerBuilder>(tree, startType, wait0));
    localBuilders.add(std::make_unique<ImmediateTriggerBuilder>(tree, startType, wait1));
    // Type 101 gives 0 and the other three give 1. It is repeated at the end to show that the flag
    // is cleared again after a waiting type.
    for (const auto& [type, wait] : {std::pair{101, 0}, {102, 1}, {104, 1}, {103, 1}, {101, 0}}) {
        startType.set(static_cast<TriggerType>(type));
        EXPECT_EQ(resolveTree().code, 0);
        EXPECT_EQ(wait0.getCoerced(), wait) << type;
        EXPECT_EQ(wait1.getCoerced(), wait) << type;
    }
}

TEST_F(TriggerAndFilterBuildersTest, TheFilterAttributeReportsTheFilterStateThatWillBeApplied) {
    FixtureAttribute<bool> filterEnabled(registry, attributeId::kAnalogFilterEnabled, "0", true);
    midt::IntermediateNode<bool> afeFilterEnable("afeFilterEnable");
    BuilderList localBuilders;  // destroyed before this test's own nodes
    localBuilders.add(std::make_unique<AnalogFilterEnabledBuilder>(tree, filterEnabled, afeFilterEnable));
    // No builder here computes this node, so the test supplies its value before the first resolve.
    afeFilterEnable.setCoerced(false);
    filterEnabled.set(true);
    EXPECT_EQ(resolveTree().code, 0);
    // The coerced value follows the node, while the user's request for true stays readable as the
    // desired value.
    EXPECT_FALSE(filterEnabled.recruitErrorInfo().getCoerced());
    EXPECT_TRUE(filterEnabled.recruitErrorInfo().getDesired());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
