/*
 * Follows the idle behavior from the attribute to the engine's jumpToIdleValue setting through
 * three builders sharing one tree. The first is given the node that tells whether the user has set
 * the attribute, the second settles the coerced value from that node and the output mode, and the
 * third translates it through a map into the setting. Tests change the mode or the attribute,
 * resolve, and look at both ends of that chain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "builders/components/outputPath/IdleBehaviorBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

constexpr auto kHold = IdleBehavior::kHoldLastValue;
constexpr auto kJump = IdleBehavior::kJumpToValue;

class IdleBehaviorBuilderTest : public OutputPathFixture {
protected:
    // The map is a parameter so that a derived fixture can leave out a key. By default holding
    // maps to 0 and jumping to 1.
    explicit IdleBehaviorBuilderTest(IdleBehaviorSettingMap map = {{kHold, 0}, {kJump, 1}})
        : idleBehaviorMap("Idle Behavior Attr To Setting Map", map) {}

    IdleBehavior coerced() { return idleBehavior.recruitErrorInfo().getCoerced(); }
    std::uint8_t jumpToIdleValue() const { return settings.engine[0]->qxFgenEngineSettings.jumpToIdleValue; }

    midt::ConstNode<IdleBehaviorSettingMap> idleBehaviorMap;
    FixtureAttribute<IdleBehavior> idleBehavior{registry, attributeId::kIdleBehavior, "0", kHold};
    IdleBehaviorAuthorBuilder author{tree, idleBehavior, channel.userHasSetIdleBehavior};
    IdleBehaviorAttributeBuilder attribute{tree, idleBehaviorMap, channel.outputMode,
                                           channel.userHasSetIdleBehavior, idleBehavior};
    IdleBehaviorSettingBuilder setting{tree, idleBehaviorMap, idleBehavior,
                                       committed.engine[0]->jumpToIdleValue};
};

TEST_F(IdleBehaviorBuilderTest, TheOscillatorModesJumpToTheIdleValueUntilTheUserChooses) {
    for (OutputMode mode : {OutputMode::kOutputFunc, OutputMode::kOutputFreqList}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Removes a choice left by the previous mode, so each pass starts without one.
        idleBehavior.recruitErrorInfo().reset();
        put(channel.outputMode, mode);
        tree.resolve();
        EXPECT_EQ(coerced(), kJump);
        EXPECT_EQ(jumpToIdleValue(), 1);

        // Set internally, even to a value the map lacks: still forced, and not checked.
        idleBehavior.recruitErrorInfo().setDesired(static_cast<IdleBehavior>(402));
        tree.resolve();
        EXPECT_EQ(coerced(), kJump);

        // Unlike the internal setDesired above, set counts as the user's choice and wins over the
        // forced jump.
        idleBehavior.set(kHold);
        tree.resolve();
        EXPECT_EQ(coerced(), kHold);
        EXPECT_EQ(jumpToIdleValue(), 0);

        // The reset withdraws the choice as well as the value, so the jump is forced again.
        idleBehavior.recruitErrorInfo().reset();
        tree.resolve();
        EXPECT_EQ(coerced(), kJump);
        EXPECT_EQ(jumpToIdleValue(), 1);
    }
}

TEST_F(IdleBehaviorBuilderTest, TheArbitraryWaveformModesPassTheDesiredValueOn) {
    for (OutputMode mode : {OutputMode::kOutputArb, OutputMode::kOutputSeq, OutputMode::kOutputScript}) {
        SCOPED_TRACE(static_cast<int>(mode));
        idleBehavior.recruitErrorInfo().reset();
        put(channel.outputMode, mode);
        tree.resolve();
        // With no choice made, the default of holding goes through unchanged, where the oscillator
        // modes would have replaced it.
        EXPECT_EQ(coerced(), kHold);
        EXPECT_EQ(jumpToIdleValue(), 0);
        idleBehavior.set(kJump);
        tree.resolve();
        EXPECT_EQ(jumpToIdleValue(), 1);
    }
}

TEST_F(IdleBehaviorBuilderTest, AValueTheMapLacksIsRefusedWithTheMapsKeys) {
    put(channel.outputMode, OutputMode::kOutputFunc);
    // A valid choice is resolved first so that the setting has a known 0, which must still be
    // there after the refusal.
    idleBehavior.set(kHold);
    tree.resolve();
    // The user's value is checked against the map, whose keys 400 and 401 are listed as the valid
    // ones.
    idleBehavior.set(static_cast<IdleBehavior>(402));
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(refusal.constant, kInvalidValueConstant);
    EXPECT_EQ(
        refusal.entries,
        "[" + attributeEntries(attributeId::kIdleBehavior, "0") + "," +
            enumEntry("kUsageTypeInvalidValue", "402", attributeId::kIdleBehavior, "Idle Behavior") + "," +
            enumEntry("kUsageTypeValidValues", "[400,401]", attributeId::kIdleBehavior, "Idle Behavior") +
            "]");
    EXPECT_EQ(jumpToIdleValue(), 0);
}

class IdleBehaviorWithoutJumpTest : public IdleBehaviorBuilderTest {
protected:
    IdleBehaviorWithoutJumpTest() : IdleBehaviorBuilderTest({{kHold, 0}}) {}
};

TEST_F(IdleBehaviorWithoutJumpTest, AMapWithoutTheForcedValueIsASoftwareFault) {
    // Holding is in the reduced map, so this mode resolves normally and the missing key does no
    // harm yet.
    put(channel.outputMode, OutputMode::kOutputArb);
    tree.resolve();
    // The map cannot produce 7, so finding it afterwards shows that the refused resolve wrote
    // nothing.
    settings.engine[0]->qxFgenEngineSettings.jumpToIdleValue = 7;
    // This mode forces the jump, whose key is absent. The user chose nothing, so a software fault
    // is expected here and not an invalid value.
    put(channel.outputMode, OutputMode::kOutputFunc);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kErrorSoftwareFault);
    EXPECT_EQ(refusal.constant, "qxzyl::kErrorSoftwareFault");
    EXPECT_EQ(refusal.entries,
              R"([{"type":"comment","comment":"IdleBehaviorAttrToSettingMap missing key!"}])");
    EXPECT_EQ(jumpToIdleValue(), 7);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
