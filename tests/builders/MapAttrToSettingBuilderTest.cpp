/*
 * Checks the builder that looks up an attribute's value in a map node and writes the mapped
 * setting to an output node. Each test adds the builder, sets the attribute and resolves the tree.
 * A key missing from the map gives a refusal and leaves the output at its last accepted value.
 */
#include "builders/MapAttrToSettingBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/enums/WaitBehavior.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

class MapAttrToSettingBuilderTest : public BuilderFixture {
protected:
    FixtureAttribute<WaitBehavior> waitBehavior{registry, attributeId::kWaitBehavior, "0",
                                                WaitBehavior::kHoldLastValue};
    // A std::map iterates by key, so a refusal lists the keys in ascending order whatever their
    // order here.
    midt::ConstNode<std::map<WaitBehavior, unsigned char>> map{
        "Wait Behavior Attr To Setting Map",
        {{WaitBehavior::kJumpToValue, 1}, {WaitBehavior::kHoldLastValue, 0}}};
    midt::IntermediateNode<unsigned char> jumpToWaitValue{"qxFgenEngineSettings.jumpToWaitValue"};
    BuilderList builders;
};

TEST_F(MapAttrToSettingBuilderTest, WritesTheMappedValueOfAKnownKey) {
    builders.add(std::make_unique<MapAttrToSettingBuilder<WaitBehavior, unsigned char>>(
        tree, waitBehavior, jumpToWaitValue, map));
    waitBehavior.set(WaitBehavior::kJumpToValue);
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_EQ(jumpToWaitValue.getCoerced(), 1);
    waitBehavior.set(WaitBehavior::kHoldLastValue);
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_EQ(jumpToWaitValue.getCoerced(), 0);
}

TEST_F(MapAttrToSettingBuilderTest, AnUnknownKeyIsRefusedWithTheKeysInAscendingOrder) {
    builders.add(std::make_unique<MapAttrToSettingBuilder<WaitBehavior, unsigned char>>(
        tree, waitBehavior, jumpToWaitValue, map));
    // Brings the output to 1 first; otherwise the final check could not tell a kept value from the
    // setting 0.
    waitBehavior.set(WaitBehavior::kJumpToValue);
    resolveTree();
    // 402 is no key of the map, whose keys are 400 and 401.
    waitBehavior.set(static_cast<WaitBehavior>(402));
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(refusal.constant, kInvalidValueConstant);
    // The same type text belongs to both the refused value and the list of valid ones.
    const std::string type =
        R"({"type":"enum","id":1150379,"comment":"Wait Behavior","value_type":"int32_t"})";
    // Compared as a whole, so the order of the entries counts too: attribute, refused value, valid
    // values.
    EXPECT_EQ(refusal.entries,
              "[" + attributeEntries(attributeId::kWaitBehavior, "0") +
                  R"(,{"type":"usage","usage":"kUsageTypeInvalidValue","value":402,"value_type":)" + type +
                  R"(},{"type":"usage","usage":"kUsageTypeValidValues","value":[400,401],"value_type":)" +
                  type + "}]");
    EXPECT_EQ(jumpToWaitValue.getCoerced(), 1);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
