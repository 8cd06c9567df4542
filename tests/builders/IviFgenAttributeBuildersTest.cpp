/*
 * Checks that adapter attributes and internal attributes stay in step in both directions. Setup
 * builders hand each adapter a writer for the internal attribute, so a value set through the
 * adapter lands there. Resolver builders go the other way and convert the internal value into each
 * adapter's own code while the tree resolves. A resolver test therefore sets the internal
 * attribute, calls resolveTree and then reads the adapters. A value without a conversion gives a
 * refusal and leaves the views as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "attributes/iviFgen/conversion/conversion.h"
#include "builders/FgenScriptTriggerResolver.h"
#include "builders/FgenStartTriggerResolver.h"
#include "builders/FgenStartTriggerSetupBuilder.h"
#include "builders/IviFgenAttributeResolverBuilder.h"
#include "builders/RefClockSourceAttributeSetupBuilder.h"
#include "builders/utilities/BuilderFactories.h"
#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/enums/TerminalConfiguration.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/builders/FakeAdapters.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

constexpr auto kInternally = atat::Authorship::kSetInternally;

// Holds the internal attributes and the adapters that several tests share. Members are destroyed
// in reverse order, so builders must stay the last member: the builders in it are then gone before
// the attributes and adapters they were given.
class IviFgenAttributeBuildersTest : public BuilderFixture {
protected:
    // The third argument says whom the attribute belongs to: "0" is a channel, while nullptr below
    // stands for the whole device.
    FixtureAttribute<std::string> sampleClockSource{registry, attributeId::kSampleClockSource, "0",
                                                    "OnboardClock"};
    FakeAdapter<std::int32_t, std::string> updateClockSource{attributeId::kUpdateClockSource, 0};
    FixtureAttribute<TriggerType> startType{registry, attributeId::kStartTriggerType, nullptr,
                                            TriggerType::kNone};
    FixtureAttribute<std::string> startSource{registry, attributeId::kDigitalEdgeStartTriggerSource, nullptr,
                                              ""};
    FakeStartTriggerAdapter<std::int32_t> triggerSource{attributeId::kTriggerSource, 0};
    FakeStartTriggerAdapter<std::string> iviStartSource{attributeId::kIviStartTriggerSource, ""};
    // Starts at 4, the code that the case table below expects for trigger type 101, so a view that
    // was not touched still reads 4.
    FakeAdapter<std::int32_t, TriggerType> lockstepType{attributeId::kLockstepStartTriggerType, 4};
    FakeAdapter<std::string, std::string> lockstepSource{attributeId::kLockstepStartTriggerSource, ""};
    StartTriggerAdapters startAdapters{triggerSource, iviStartSource, {lockstepType, lockstepSource}};
    BuilderList builders;
};

// Nothing is resolved until the last line, because the setup builders lend their writers on
// construction. Each write through an adapter's target must be visible at once as the desired
// value of the internal attribute.
TEST_F(IviFgenAttributeBuildersTest, SetupBuildersLendTheirWritersSoThatAdaptersWriteTheInternalAttribute) {
    FakeAdapter<std::int32_t, std::string> refClockIvi{attributeId::kRefClockSource, 0};
    FakeAdapter<std::string, std::string> refClockLockstep{attributeId::kLockstepReferenceClockSource, ""};
    FixtureAttribute<std::string> refClockSource{registry, attributeId::kReferenceClockSource, nullptr,
                                                 "None"};
    // The fixture's own list would outlive the attributes declared in this body, so builders that
    // use them need a local list declared after them.
    BuilderList localBuilders;  // destroyed before this test's own nodes
    localBuilders.add(makeIviFgenAttributeSetupBuilder(tree, sampleClockSource, updateClockSource));
    localBuilders.add(
        std::make_unique<FgenStartTriggerSetupBuilder>(tree, startType, startSource, startAdapters));
    localBuilders.add(std::make_unique<RefClockSourceAttributeSetupBuilder>(tree, refClockSource, refClockIvi,
                                                                            refClockLockstep));

    // ASSERT rather than EXPECT, since the next line dereferences the pointer.
    ASSERT_NE(updateClockSource.target, nullptr);
    updateClockSource.target->setDesired("ClkIn");
    EXPECT_EQ(sampleClockSource.recruitErrorInfo().getDesired(), "ClkIn");

    ASSERT_NE(triggerSource.typeWriter, nullptr);
    // All start trigger adapters must share one writer for the type and one for the source;
    // separate writers could disagree about the same attribute.
    EXPECT_EQ(triggerSource.typeWriter, iviStartSource.typeWriter);
    EXPECT_EQ(triggerSource.target, iviStartSource.target);
    EXPECT_EQ(lockstepSource.target, triggerSource.target);
    triggerSource.typeWriter->setDesired(TriggerType::kDigitalEdge);
    triggerSource.target->setDesired("PFI0");
    // The type was just set to kDigitalEdge through another adapter. Both writes reach startType,
    // so the later one wins, while the source "PFI0" stays as written.
    lockstepType.target->setDesired(TriggerType::kSoftwareEdge);
    EXPECT_EQ(startType.recruitErrorInfo().getDesired(), TriggerType::kSoftwareEdge);
    EXPECT_EQ(startSource.recruitErrorInfo().getDesired(), "PFI0");

    ASSERT_NE(refClockIvi.target, nullptr);
    EXPECT_EQ(refClockIvi.target, refClockLockstep.target);
    refClockLockstep.target->setDesired("PXI_Clk");
    EXPECT_EQ(refClockSource.recruitErrorInfo().getDesired(), "PXI_Clk");
    EXPECT_EQ(resolveTree().code, 0);
}

TEST_F(IviFgenAttributeBuildersTest, TheUpdateClockSourceShowsTheSampleClockSourceConverted) {
    builders.add(std::make_unique<IviFgenAttributeResolverBuilder<std::string, std::int32_t>>(
        tree, sampleClockSource, updateClockSource, sampleClockSourceToUpdateClockSource));
    // Just the first element spells out std::pair; the element type is deduced from it and the
    // other braces convert to that type.
    for (const auto& [source, code] : {std::pair{"PXI_Trig3", 144}, {"OnboardClock", 0}, {"PFI0", 1}}) {
        sampleClockSource.set(source);
        EXPECT_EQ(resolveTree().code, 0);
        EXPECT_EQ(updateClockSource.attribute().getCoerced(), code) << source;
        // The view is derived, so it must be marked as set internally and not as a choice of the
        // user.
        EXPECT_EQ(updateClockSource.attribute().getAuthorship(), kInternally);
    }
}

// Three passes: an accepted value, a refused one and an accepted one again. The last pass shows
// that a refusal does not block later conversions.
TEST_F(IviFgenAttributeBuildersTest, ARefusedTerminalConfigurationKeepsTheAdapterAndTheBuilderMarked) {
    FixtureAttribute<TerminalConfiguration> configuration{registry, attributeId::kTerminalConfiguration, "0",
                                                          TerminalConfiguration::kDifferential};
    FakeAdapter<std::int32_t, TerminalConfiguration> iviConfiguration{attributeId::kIviTerminalConfiguration,
                                                                      0};
    BuilderList localBuilders;  // destroyed before this test's own nodes
    localBuilders.add(std::make_unique<IviFgenAttributeResolverBuilder<TerminalConfiguration, std::int32_t>>(
        tree, configuration, iviConfiguration, terminalConfigurationToIvi));
    EXPECT_EQ(resolveTree().code, 0);
    // Differs from the adapter's start value 0, so the same check after the refusal can tell a
    // kept value from a reset one.
    EXPECT_EQ(iviConfiguration.attribute().getCoerced(), 1);

    // 302 lies just past the two accepted values 300 and 301; the cast is needed because no
    // enumerator is wanted here.
    configuration.set(static_cast<TerminalConfiguration>(302));
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(refusal.constant, kInvalidValueConstant);
    EXPECT_NE(refusal.entries.find(R"("usage":"kUsageTypeValidValues","value":[300,301],)"),
              std::string::npos)
        << refusal.entries;
    EXPECT_EQ(iviConfiguration.attribute().getCoerced(), 1);

    configuration.set(TerminalConfiguration::kSingleEnded);
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_EQ(iviConfiguration.attribute().getCoerced(), 0);
}

// One row of the start trigger table: the internal type and source to set, then the value expected
// in each view. The lockstep source has no field because it must equal source itself.
struct StartTriggerCase {
    std::int32_t type;
    const char* source;
    std::int32_t triggerSource;
    const char* startTriggerSource;
    std::int32_t lockstepType;
};

TEST_F(IviFgenAttributeBuildersTest, TheStartTriggerViewsFollowTypeAndSource) {
    builders.add(std::make_unique<FgenStartTriggerResolver>(tree, startType, startSource, startAdapters));
    // For type 102 the source decides the view: "PXI_Trig2" gives 143 and the upper-case name
    // "PXI_TRIG2", "PFI3" gives 1014 and "External", and an empty source gives 1018 and an empty
    // name. The lockstep type stays 2 for all three, as it depends on the type alone.
    const StartTriggerCase cases[] = {
        {101, "", 0, "Immediate", 4}, {102, "PXI_Trig2", 143, "PXI_TRIG2", 2},
        {104, "", 2, "Software", 5},  {102, "PFI3", 1014, "External", 2},
        {102, "", 1018, "", 2},
    };
    // One resolver serves all rows, so each row also checks the change from the values the row
    // before left behind.
    for (const StartTriggerCase& c : cases) {
        startType.set(static_cast<TriggerType>(c.type));
        startSource.set(c.source);
        EXPECT_EQ(resolveTree().code, 0);
        EXPECT_EQ(triggerSource.attribute().getCoerced(), c.triggerSource) << c.type << c.source;
        EXPECT_EQ(iviStartSource.attribute().getCoerced(), c.startTriggerSource) << c.type << c.source;
        EXPECT_EQ(lockstepType.attribute().getCoerced(), c.lockstepType) << c.type << c.source;
        EXPECT_EQ(lockstepSource.attribute().getCoerced(), c.source);
    }
}

// The type is refused although the source "PFI1" is usable by itself. All four views must keep
// their start values, so no view may take the new source while the type is invalid.
TEST_F(IviFgenAttributeBuildersTest, ATypeOutsideTheEnumerationChangesNoView) {
    builders.add(std::make_unique<FgenStartTriggerResolver>(tree, startType, startSource, startAdapters));
    // 105 falls in a gap of the accepted list 101, 102, 104, 106, so a plain check against the
    // lowest and highest value would let it through.
    startType.set(static_cast<TriggerType>(105));
    startSource.set("PFI1");
    EXPECT_EQ(resolveTree().code, qxtest::kIviInvalidValue);
    EXPECT_EQ(triggerSource.attribute().getCoerced(), 0);
    EXPECT_EQ(iviStartSource.attribute().getCoerced(), "");
    EXPECT_EQ(lockstepType.attribute().getCoerced(), 4);
    EXPECT_EQ(lockstepSource.attribute().getCoerced(), "");

    // A second bad value, this time below the list, must be refused as well and must name the
    // accepted types.
    startType.set(static_cast<TriggerType>(99));
    const Refusal refusal = resolveTree();
    EXPECT_NE(refusal.entries.find(R"("usage":"kUsageTypeValidValues","value":[101,102,104,106],)"),
              std::string::npos)
        << refusal.entries;
    EXPECT_EQ(triggerSource.attribute().getCoerced(), 0);
}

// A script trigger has just the two lockstep views here. Its attributes are registered under
// "ScriptTrigger1", the trigger they belong to, instead of a channel.
TEST_F(IviFgenAttributeBuildersTest, AScriptTriggersLockstepViewsFollowTypeAndSource) {
    FixtureAttribute<TriggerType> type{registry, attributeId::kScriptTriggerType, "ScriptTrigger1",
                                       TriggerType::kNone};
    FixtureAttribute<std::string> source{registry, attributeId::kDigitalEdgeScriptTriggerSource,
                                         "ScriptTrigger1", ""};
    FakeAdapter<std::int32_t, TriggerType> scriptLockstepType{attributeId::kLockstepScriptTriggerType, 4};
    FakeAdapter<std::string, std::string> scriptLockstepSource{attributeId::kLockstepScriptTriggerSource, ""};
    BuilderList localBuilders;  // destroyed before this test's own nodes
    localBuilders.add(std::make_unique<FgenScriptTriggerResolver>(
        tree, type, source, LockstepTriggerAdapters{scriptLockstepType, scriptLockstepSource}));
    type.set(TriggerType::kDigitalLevel);
    source.set("PFI1");
    EXPECT_EQ(resolveTree().code, 0);
    // kDigitalLevel becomes 3, while the source text is passed on unchanged.
    EXPECT_EQ(scriptLockstepType.attribute().getCoerced(), 3);
    EXPECT_EQ(scriptLockstepSource.attribute().getCoerced(), "PFI1");
    EXPECT_EQ(scriptLockstepSource.attribute().getAuthorship(), kInternally);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
