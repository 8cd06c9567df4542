/*
 * Feeds the tables of attributes that must keep their default to addDefaultEnforcers and checks
 * that the resulting builders refuse other values. The fixture creates each attribute when a table
 * asks for it and keeps it alive for the builders, and errors surface when the tree is resolved. A
 * last test checks a coercer, which supplies a value instead of verifying one.
 */
#include "builders/DefaultEnforcedAttributes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "builders/DefaultCoercerBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

// Makes the attributes of the tables on demand, each with the zero value of its type as default.
class EnforcedAttributesTest : public BuilderFixture {
protected:
    // Returns the factory that addDefaultEnforcers calls for the table entries. The
    // std::type_identity argument carries no data; it only lets the lambda deduce T, so a double
    // entry yields a FixtureAttribute<double>.
    auto attributesOn(const char* channel) {
        return [this, channel]<typename T>(std::type_identity<T>, std::uint32_t id) -> FixtureAttribute<T>& {
            auto attribute = std::make_shared<FixtureAttribute<T>>(registry, id, channel, T{});
            // The key is the id alone: a second request for the same id would replace, and so
            // destroy, an attribute that a builder may still use.
            attributes[id] = attribute;
            return *attribute;
        };
    }

    // T must be the type the table used for this id, since the cast from void is unchecked. An id
    // that was not created makes at() throw.
    template <typename T>
    FixtureAttribute<T>& attribute(std::uint32_t id) {
        return *std::static_pointer_cast<FixtureAttribute<T>>(attributes.at(id));
    }

    // shared_ptr<void> remembers the deleter of the real type, so attributes of different types
    // can share one map.
    std::map<std::uint32_t, std::shared_ptr<void>> attributes;
    BuilderList builders;  // destroyed before the attributes
};

TEST_F(EnforcedAttributesTest, EveryTableBuildsOneEnforcerPerAttributeThatAcceptsOnlyTheDefault) {
    namespace tables = defaultEnforcedAttributes;
    addDefaultEnforcers(builders, tree, tables::kSession, qxtest::kIviInvalidValue, attributesOn(nullptr));
    addDefaultEnforcers(builders, tree, tables::kSessionWithoutTriggerRouting, qxtest::kErrorDefaultOnly,
                        attributesOn(nullptr));
    addDefaultEnforcers(builders, tree, tables::kChannel, qxtest::kIviInvalidValue, attributesOn("0"));
    addDefaultEnforcers(builders, tree, tables::kMarkerEventOfChannel, qxtest::kIviInvalidValue,
                        attributesOn("Marker0"));
    addDefaultEnforcers(builders, tree, tables::kMarkerEventWithoutTriggerRouting, qxtest::kErrorDefaultOnly,
                        attributesOn("Marker0"));
    addDefaultEnforcers(builders, tree, tables::kScriptTriggerWithoutTriggerRouting,
                        qxtest::kErrorDefaultOnly, attributesOn("ScriptTrigger0"));
    addDefaultEnforcers(builders, tree, tables::kPowerEnableWithoutTriggerRouting, qxtest::kErrorDefaultOnly,
                        attributesOn("AUX0"));
    // Equal counts also show that no id occurs twice across the tables, as a repeated one would
    // add a builder but no map entry.
    EXPECT_EQ(builders.size(), attributes.size());
    EXPECT_EQ(resolveTree().code, 0);

    // kNone has the number 101 and so differs from the zero value that serves as default here.
    attribute<TriggerType>(attributeId::kStartTriggerType).set(TriggerType::kNone);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kErrorDefaultOnly);
    EXPECT_NE(refusal.entries.find(R"("value":101,"value_type":{"type":"enum","id":1150280)"),
              std::string::npos)
        << refusal.entries;
    // Back to the default, so that the next resolve can only be refused because of the channel
    // delay.
    attribute<TriggerType>(attributeId::kStartTriggerType).set(TriggerType{});

    attribute<double>(attributeId::kChannelDelay).set(1e-9);
    EXPECT_EQ(resolveTree().code, qxtest::kIviInvalidValue);
}

TEST_F(EnforcedAttributesTest, ADefaultCoercerWritesItsValueBeforeAnyVerification) {
    midt::IntermediateNode<double> node("validatedVpp");
    BuilderList localBuilders;  // destroyed before this test's own nodes
    localBuilders.add(std::make_unique<DefaultCoercerBuilder<double>>(tree, node, 2.5));
    // Nothing has been resolved yet: the value is already in the node once the builder exists, and
    // resolving leaves it unchanged.
    EXPECT_EQ(node.getCoerced(), 2.5);
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_EQ(node.getCoerced(), 2.5);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
