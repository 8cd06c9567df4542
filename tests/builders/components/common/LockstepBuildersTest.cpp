/*
 * Checks the builders that work out duty parts, sample clock rates, sync pulse sources and trigger
 * settings for lockstep use. Each fixture binds attributes and nodes as inputs and outputs of
 * builders added under the shared `tree`. A test sets inputs, calls `resolveTree()` to make the
 * builders run, and then reads coerced values, since outputs are only current after a resolve.
 * `resolveTree()` answers a refusal whose code is 0 on success, so failures are examined as
 * values. Fixture members carry state from one resolve to the next inside a test, and several
 * tests depend on that order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "builders/components/common/LockstepBuilder.h"
#include "builders/components/common/LockstepSampleClockRateBuilder.h"
#include "builders/components/common/LockstepSyncPulseSourceBuilder.h"
#include "builders/components/common/LockstepTriggersBuilder.h"
#include "builders/components/common/SyncPulseClockSourceBuilder.h"
#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

// Reads through the coerced reader, so the result is what the last resolve settled on, which may
// differ from the value a test passed to `set`.
template <typename T>
T coercedOf(FixtureAttribute<T>& attribute) {
    return attribute.recruitCoercedReader().getCoerced();
}

// The starting inputs, divisor 4 and ratio 0.25, give parts 1 and 3; the refusal test relies on
// these numbers. `builders` is declared last, so it is destroyed before the attributes and nodes
// handed to its builder. The constructor body can pass those members because they all exist by the
// time it runs.
class LockstepBuilderTest : public BuilderFixture {
protected:
    LockstepBuilderTest() {
        builders.add(std::make_unique<LockstepBuilder>(tree, divisor, ratio, positive, negative));
    }

    FixtureAttribute<std::uint32_t> divisor{registry, attributeId::kLockstepDivisor, nullptr, 4};
    FixtureAttribute<double> ratio{registry, attributeId::kLockstepDutyRatio, nullptr, 0.25};
    midt::IntermediateNode<std::uint32_t> positive{"pDutyCycle"};
    midt::IntermediateNode<std::uint32_t> negative{"nDutyCycle"};
    BuilderList builders;
};

TEST_F(LockstepBuilderTest, SplitsTheDivisorByTheDutyRatio) {
    // The positive part is divisor times ratio as a whole number, and the negative part is the
    // divisor minus that. For 5 and 0.5 the product 2.5 gives 2, leaving 3. Ratios outside 0 to 1
    // are not refused but wrap in 32 bits: 4 * 1.5 is 6 and 4 - 6 is 0xFFFFFFFE, while 10 * -0.5
    // is -5, or 0xFFFFFFFB, and 10 + 5 is 15.
    const struct {
        std::uint32_t divisor;
        double ratio;
        std::uint32_t positive, negative;
    } cases[] = {
        {4, 0.25, 1, 3},         {5, 0.5, 2, 3},
        {8, 0.0, 0, 8},          {8, 1.0, 8, 0},
        {4, 1.5, 6, 0xFFFFFFFE}, {10, -0.5, 0xFFFFFFFB, 15},
        {0, 0.25, 0, 0},         {0xFFFFFFFF, 1.0, 0xFFFFFFFF, 0},
    };
    for (const auto& c : cases) {
        divisor.set(c.divisor);
        ratio.set(c.ratio);
        ASSERT_EQ(resolveTree().code, 0);
        EXPECT_EQ(positive.getCoerced(), c.positive) << c.divisor << " * " << c.ratio;
        EXPECT_EQ(negative.getCoerced(), c.negative) << c.divisor << " * " << c.ratio;
    }
}

TEST_F(LockstepBuilderTest, ARatioThatIsNotFiniteIsRefusedAndThePartsKeepTheirValues) {
    // This first resolve must succeed, because it puts 1 and 3 into the parts; the checks in the
    // loop then prove that a refused resolve left them alone.
    ASSERT_EQ(resolveTree().code, 0);
    for (const double bad : {kNaN, kInf, -kInf}) {
        ratio.set(bad);
        const Refusal refused = resolveTree();
        EXPECT_EQ(refused.code, qxtest::kIviInvalidValue);
        // The entries must name the ratio, not the divisor, as the attribute at fault. The null
        // channel matches the way `ratio` was registered.
        EXPECT_NE(refused.entries.find(attributeEntries(attributeId::kLockstepDutyRatio, nullptr)),
                  std::string::npos);
        EXPECT_NE(refused.entries.find("kUsageTypeInvalidValue"), std::string::npos);
        EXPECT_EQ(positive.getCoerced(), 1u);
        EXPECT_EQ(negative.getCoerced(), 3u);
    }
}

// The builder takes the output mode and four rates as inputs and fills five attributes. The
// outputs start at 1e8 or 1, so most expected results differ from the starting values and show
// that the builder wrote them.
class LockstepSampleClockRateBuilderTest : public BuilderFixture {
protected:
    LockstepSampleClockRateBuilderTest() {
        builders.add(std::make_unique<LockstepSampleClockRateBuilder>(
            tree, outputMode, onboardRate, arbitraryRate, referenceRate, timebaseRate, sampleClockRate,
            numerator, denominator, wholeTimebaseRate, wholeSampleClockRate));
    }

    struct Outputs {
        double rate;
        std::uint64_t numerator, denominator, wholeTimebaseRate, wholeSampleClockRate;
    };
    // Resolves first, so the five values belong to the inputs set just before the call. The check
    // is an EXPECT because the fatal ASSERT macros of GoogleTest need a function returning void;
    // after a failed resolve the old values are still returned.
    Outputs outputs() {
        EXPECT_EQ(resolveTree().code, 0);
        return {coercedOf(sampleClockRate), coercedOf(numerator), coercedOf(denominator),
                coercedOf(wholeTimebaseRate), coercedOf(wholeSampleClockRate)};
    }

    FixtureAttribute<OutputMode> outputMode{registry, attributeId::kOutputMode, "0", OutputMode::kOutputArb};
    midt::ConstNode<double> onboardRate{"Onboard Sample Clock (DAC) Rate", 1e9};
    // The .7 is there to be dropped: the tests expect a rate of exactly 250000000.
    FixtureAttribute<double> arbitraryRate{registry, attributeId::kArbSampleRate, "0", 250000000.7};
    FixtureAttribute<double> referenceRate{registry, attributeId::kLockstepReferenceClockRate, nullptr, 1e8};
    FixtureAttribute<double> timebaseRate{registry, attributeId::kLockstepTimebaseRate, nullptr, 1e8};
    FixtureAttribute<double> sampleClockRate{registry, attributeId::kLockstepSampleClockRate, nullptr, 1e8};
    FixtureAttribute<std::uint64_t> numerator{registry, attributeId::kLockstepRateNumerator, nullptr, 1};
    FixtureAttribute<std::uint64_t> denominator{registry, attributeId::kLockstepRateDenominator, nullptr, 1};
    FixtureAttribute<std::uint64_t> wholeTimebaseRate{registry, attributeId::kLockstepWholeTimebaseRate,
                                                      nullptr, 1};
    FixtureAttribute<std::uint64_t> wholeSampleClockRate{registry, attributeId::kLockstepWholeSampleClockRate,
                                                         nullptr, 1};
    BuilderList builders;
};

// Numerator over denominator, multiplied by the reference rate, gives the sample clock rate. With
// a reference of 1e8 the fraction is 250000000 / 100000000, or 2.5. Doubling the reference to 2e8
// halves the numerator to 125000000, and 1.25 * 2e8 is again 250000000.
TEST_F(LockstepSampleClockRateBuilderTest, TheRateFollowsTheOutputModeAsAFractionOfTheReference) {
    Outputs out = outputs();
    EXPECT_EQ(out.rate, 250000000.0);
    EXPECT_EQ(out.numerator, 250000000u);
    EXPECT_EQ(out.denominator, 100000000u);
    EXPECT_EQ(out.wholeTimebaseRate, 100000000u);
    EXPECT_EQ(out.wholeSampleClockRate, 250000000u);

    referenceRate.set(2e8);
    out = outputs();
    EXPECT_EQ(out.numerator, 125000000u);
    EXPECT_EQ(out.denominator, 100000000u);

    // The function and frequency list modes take the onboard rate of 1e9, and the sequence and
    // script modes take the arbitrary rate with its fraction dropped. The unlisted mode value 7
    // gives 100000000, equal to the timebase rate and not to the reference, which is 2e8 by now.
    const struct {
        OutputMode mode;
        std::uint64_t rate;
    } modes[] = {{OutputMode::kOutputFunc, 1000000000},
                 {OutputMode::kOutputFreqList, 1000000000},
                 {OutputMode::kOutputSeq, 250000000},
                 {OutputMode::kOutputScript, 250000000},
                 {static_cast<OutputMode>(7), 100000000}};
    for (const auto& m : modes) {
        outputMode.set(m.mode);
        EXPECT_EQ(outputs().wholeSampleClockRate, m.rate) << static_cast<int>(m.mode);
    }
}

// A timebase below 1 Hz has no whole rate: nothing is divided by zero, the rates read 0.
TEST_F(LockstepSampleClockRateBuilderTest, ATimebaseWithoutAWholeRateGivesZeroRates) {
    timebaseRate.set(0.5);
    // With the reference at 0.5 as well, the denominator becomes 0 while the numerator stays
    // 250000000, so readers of the pair must expect a zero denominator.
    referenceRate.set(0.5);
    Outputs out = outputs();
    EXPECT_EQ(out.rate, 0.0);
    EXPECT_EQ(out.wholeTimebaseRate, 0u);
    EXPECT_EQ(out.denominator, 0u);
    EXPECT_EQ(out.numerator, 250000000u);

    // A reference of exactly zero takes another course: the numerator is 0 and the denominator is
    // 100000000, although the timebase is still 0.5.
    referenceRate.set(0.0);
    out = outputs();
    EXPECT_EQ(out.numerator, 0u);
    EXPECT_EQ(out.denominator, 100000000u);
}

// Two independent builders share one tree, so a single resolve runs both, and a refused clock
// source makes the whole resolve fail. The first derives `noClock` from the clock source; the
// second copies one of two source names to `sourceTerminal`.
class SyncPulseBuildersTest : public BuilderFixture {
protected:
    SyncPulseBuildersTest() {
        builders.add(std::make_unique<SyncPulseClockSourceBuilder>(tree, noClock, clockSource));
        builders.add(std::make_unique<LockstepSyncPulseSourceBuilder>(tree, source, selector, alternative,
                                                                      sourceTerminal));
    }

    FixtureAttribute<bool> noClock{registry, attributeId::kLockstepNoSyncPulseClock, nullptr, false};
    FixtureAttribute<std::string> clockSource{registry, attributeId::kLockstepSyncPulseClockSource, nullptr,
                                              "PXI_Clk"};
    FixtureAttribute<std::string> source{registry, attributeId::kLockstepSyncPulseSource, nullptr, ""};
    FixtureAttribute<bool> selector{registry, attributeId::kLockstepSyncPulseSourceSelector, nullptr, false};
    FixtureAttribute<std::string> alternative{registry, attributeId::kLockstepAlternativeSyncPulseSource,
                                              nullptr, ""};
    midt::IntermediateNode<std::string> sourceTerminal{"syncPulseSourceTerminal"};
    BuilderList builders;
};

TEST_F(SyncPulseBuildersTest, TheClockSourceIsNoneOrThePxiClockInAnyCase) {
    // Matching ignores case, but the coerced clock source keeps the spelling that was set:
    // "pxi_clk" is not rewritten as "PXI_Clk". The flag is true only for the spellings of none.
    const struct {
        const char* source;
        bool noClock;
    } accepted[] = {{"NONE", true}, {"None", true}, {"pxi_clk", false}, {"PXI_Clk", false}};
    for (const auto& c : accepted) {
        clockSource.set(c.source);
        ASSERT_EQ(resolveTree().code, 0) << c.source;
        EXPECT_EQ(coercedOf(clockSource), c.source);
        EXPECT_EQ(coercedOf(noClock), c.noClock) << c.source;
    }
}

TEST_F(SyncPulseBuildersTest, AnotherClockSourceIsRefusedWithThePossibleValues) {
    // Setting "none" first turns the flag to true, which differs from its starting value of false.
    // The later check of `noClock` can therefore tell that the refused "PXI_Trig0" did not change
    // it.
    clockSource.set("none");
    ASSERT_EQ(resolveTree().code, 0);
    clockSource.set("PXI_Trig0");
    const Refusal refused = resolveTree();
    EXPECT_EQ(refused.code, qxtest::kErrorInvalidAttributeValue);
    EXPECT_EQ(refused.constant, "qxzyl::kErrorInvalidAttributeValue");
    EXPECT_EQ(
        refused.entries,
        "[" + attributeEntries(attributeId::kLockstepSyncPulseClockSource, nullptr) +
            R"(,{"type":"usage","usage":"kUsageTypeRequestedValue","value":"PXI_Trig0","value_type":"string"})"
            R"(,{"type":"usage","usage":"kUsageTypePossibleValues","value":"None,PXI_Clk","value_type":"string"}])");
    EXPECT_TRUE(coercedOf(noClock));

    clockSource.set("");
    EXPECT_EQ(resolveTree().code, qxtest::kErrorInvalidAttributeValue);
}

// Both names are set before the first resolve, so the change from "PXI_Trig1" to "PFI2" comes from
// the selector alone.
TEST_F(SyncPulseBuildersTest, TheSelectorChoosesTheSyncPulseSource) {
    source.set("PXI_Trig1");
    alternative.set("PFI2");
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(sourceTerminal.getCoerced(), "PXI_Trig1");
    selector.set(true);
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(sourceTerminal.getCoerced(), "PFI2");
    alternative.set("");
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(sourceTerminal.getCoerced(), "");
}

// Each trigger has a master attribute holding a session handle and a node for its sync settings.
// All the arrays here use one order, start trigger first and then script triggers 0 to 3, and the
// index is also the trigger's bit number in `masterConfig`.
class LockstepTriggersBuilderTest : public BuilderFixture {
protected:
    using Settings = qxvelmarkbdtypes::TriggerSyncSettings;

    // The session handle is fixed when the builder is made, so a test calls this once, before
    // `setMasters`; the resolve there would otherwise have no trigger builder to run.
    void build(std::uint32_t sessionHandle) {
        builders.add(std::make_unique<LockstepTriggersBuilder>(
            tree, sessionHandle,
            std::array<LockstepTriggersBuilder::MasterAttribute*, 5>{&start, &script0, &script1, &script2,
                                                                     &script3},
            std::array<LockstepTriggersBuilder::SyncSettingsNode*, 5>{&startSync, &script0Sync, &script1Sync,
                                                                      &script2Sync, &script3Sync},
            masterConfig));
    }
    // A failing ASSERT here ends only this helper and not the calling test, whose later checks
    // still run.
    void setMasters(const std::array<std::uint32_t, 5>& masters) {
        FixtureAttribute<std::uint32_t>* attributes[] = {&start, &script0, &script1, &script2, &script3};
        for (std::size_t i = 0; i < 5; ++i)
            attributes[i]->set(masters[i]);
        ASSERT_EQ(resolveTree().code, 0);
    }
    // Returns one flag per trigger. On the way it checks that `value` is 0 and `value2` is 1 for
    // all five triggers, whether synchronised or not.
    std::array<bool, 5> synchronised() {
        std::array<bool, 5> flags{};
        midt::IntermediateNode<Settings>* nodes[] = {&startSync, &script0Sync, &script1Sync, &script2Sync,
                                                     &script3Sync};
        for (std::size_t i = 0; i < 5; ++i) {
            const Settings settings = nodes[i]->getCoerced();
            EXPECT_EQ(settings.value, 0u);
            EXPECT_EQ(settings.value2, 1u);
            flags[i] = settings.flag != 0;
        }
        return flags;
    }

    FixtureAttribute<std::uint32_t> start{registry, attributeId::kLockstepStartTriggerMaster, nullptr, 0};
    FixtureAttribute<std::uint32_t> script0{registry, attributeId::kLockstepScriptTriggerMaster,
                                            "ScriptTrigger0", 0};
    FixtureAttribute<std::uint32_t> script1{registry, attributeId::kLockstepScriptTriggerMaster,
                                            "ScriptTrigger1", 0};
    FixtureAttribute<std::uint32_t> script2{registry, attributeId::kLockstepScriptTriggerMaster,
                                            "ScriptTrigger2", 0};
    FixtureAttribute<std::uint32_t> script3{registry, attributeId::kLockstepScriptTriggerMaster,
                                            "ScriptTrigger3", 0};
    midt::IntermediateNode<Settings> startSync{"lockstepStartTriggerSyncSettings"};
    midt::IntermediateNode<Settings> script0Sync{"lockstepScriptTrigger0SyncSettings"};
    midt::IntermediateNode<Settings> script1Sync{"lockstepScriptTrigger1SyncSettings"};
    midt::IntermediateNode<Settings> script2Sync{"lockstepScriptTrigger2SyncSettings"};
    midt::IntermediateNode<Settings> script3Sync{"lockstepScriptTrigger3SyncSettings"};
    midt::IntermediateNode<std::uint8_t> masterConfig{"lockstepSyncMasterTriggerConfig"};
    BuilderList builders;
};

// A trigger is synchronised when its master is not 0, whichever session that is. Its bit in
// `masterConfig` is set only when the master equals this session's handle. In the mixed case,
// start is bit 0 and script trigger 1 is bit 2, giving 0x05; script trigger 2 is synchronised but
// adds no bit. All five together give 0x1F.
TEST_F(LockstepTriggersBuilderTest, EachTriggerIsSynchronisedAndMasteredByItsSession) {
    build(0x1234);
    setMasters({0, 0, 0, 0, 0});
    EXPECT_EQ(synchronised(), (std::array<bool, 5>{}));
    EXPECT_EQ(masterConfig.getCoerced(), 0);

    // Start and script trigger 1 mastered here, script trigger 2 by another session.
    setMasters({0x1234, 0, 0x1234, 0x5678, 0});
    EXPECT_EQ(synchronised(), (std::array<bool, 5>{true, false, true, true, false}));
    EXPECT_EQ(masterConfig.getCoerced(), 0x05);

    setMasters({0x1234, 0x1234, 0x1234, 0x1234, 0x1234});
    EXPECT_EQ(masterConfig.getCoerced(), 0x1F);
}

// With handle 0, a plain comparison would match the triggers whose master is 0 and claim them for
// this session. The expected configuration of 0 shows that no master at all must not count as this
// session, while masters of 7 still synchronise their triggers.
TEST_F(LockstepTriggersBuilderTest, ASessionWithoutAHandleMastersNothing) {
    build(0);
    setMasters({0, 7, 0, 7, 0});
    EXPECT_EQ(synchronised(), (std::array<bool, 5>{false, true, false, true, false}));
    EXPECT_EQ(masterConfig.getCoerced(), 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
