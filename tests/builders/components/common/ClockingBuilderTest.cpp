/*
 * Checks the builders that turn reference clock, sample rate and calibration settings into the
 * values kept in nodes, attributes and adapters. A test sets the inputs, resolves the root, and
 * reads back what was written or which refusal came out. The reference clock is looked up by name
 * in a rate map, sorted into board source 1 or 2, and its frequency compared with the map's rate.
 * The sample rate is held to the range of its mode and yields a duplication factor, a ratio word
 * and a bandwidth word. The two DAC builders copy a 16-bit calibration code and need a mark to run
 * again.
 */
#include "builders/components/common/ClockingBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/builders/components/common/Refusal.h"
#include "tests/experts/UnexpectedBoard.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using RateMap = RefClockBuilder::RateMap;
using ClockSource = RefClockBuilder::ClockSource;

// Gives each name the same rate of 100 MHz, which is also the fixture's default frequency, so a
// test that changes only the clock name passes the frequency check.
RateMap rates(std::initializer_list<const char*> names) {
    RateMap map;
    for (const char* name : names)
        map.emplace(name, 100000000.0);
    return map;
}

// Counts the runs of an adapter's setter hooks.
class CountingSetter : public atat::Setter<int> {
public:
    // Only this hook counts; the other three are empty because the interface has to be
    // implemented.
    void beforeUserSet(iattr::AttributeInterface<int>&) override { ++runs; }
    void beforeReset(iattr::AttributeInterface<int>&) override {}
    void afterUserSet(iattr::AttributeInterface<int>&) override {}
    void afterReset(iattr::AttributeInterface<int>&) override {}
    int runs = 0;
};

class RefClockBuilderTest : public test::SessionFixture {
protected:
    // The map is a parameter so that a derived fixture can swap the names before the builder, the
    // last member, is constructed over them.
    explicit RefClockBuilderTest(RateMap map = rates({"None", "OnboardRefClk", "OnboardReferenceClk",
                                                      "OnboardReferenceClock", "PXI_Clk", "ZEDo_Clk100"}))
        : map_("Ref Clock Source and Rate Map", std::move(map)) {}

    // Resolves, expects an invalid-value refusal and returns its entries for comparison. The
    // checks for 0 rely on the nodes still holding their initial values, so call this before the
    // first successful resolve of a test; afterwards the source would be 1 or 2 and the rate 100
    // MHz.
    std::string resolveFailure() {
        const std::string entries = test::refusalOf(tree, qxtest::kIviInvalidValue);
        EXPECT_EQ(refClockSource.getCoerced(), ClockSource{0}) << "nothing is written";
        EXPECT_EQ(rate4885.recruitCoercedReader().getCoerced(), 0.0);
        return entries;
    }

    midt::ConstNode<RateMap> map_;
    StandardAttribute<std::string> source{deviceWide, attributeId::kReferenceClockSource, "None"};
    CountingSetter iviHooks;
    // Starts at 0 with the counting hooks attached. The PXI test expects the builder to move it to
    // 1, while an onboard name is expected to leave it untouched.
    atat::Attribute<int> iviAdapter{attributeId::kRefClockSource, "", true, 0, nullptr, nullptr, &iviHooks};
    atat::Attribute<std::string> lockstepAdapter{attributeId::kLockstepReferenceClockSource, "", true, ""};
    StandardAttribute<double> frequency{deviceWide, attributeId::kRefClockFrequency, 100000000.0};
    StandardAttribute<double> rate4885{deviceWide, attributeId::kLockstepReferenceClockRate, 0.0};
    StandardAttribute<double> rate10882{deviceWide, attributeId::kLockstepReferenceClockRateApplied, 0.0};
    StandardAttribute<bool> pxiSource{deviceWide, attributeId::kLockstepPxiReferenceClock, false};
    StandardAttribute<bool> onboardSource{deviceWide, attributeId::kLockstepOnboardReferenceClock, false};
    midt::IntermediateNode<ClockSource> refClockSource{"refClockSource"};
    RefClockBuilder builder{tree,     map_,      source,    iviAdapter,    lockstepAdapter, frequency,
                            rate4885, rate10882, pxiSource, onboardSource, refClockSource};
};

TEST_F(RefClockBuilderTest, ThePxiClockSelectsBoardSourceOneAndPublishesTheRate) {
    // One name drives all the outputs: the source number, two flags that exclude each other, both
    // rate attributes and both adapters. The numeric adapter must also record that the driver, not
    // the user, made the change.
    source.recruitErrorInfo().setDesired("ZEDo_Clk100");
    tree.resolve();
    EXPECT_EQ(refClockSource.getCoerced(), ClockSource{1});
    EXPECT_TRUE(pxiSource.recruitCoercedReader().getCoerced());
    EXPECT_FALSE(onboardSource.recruitCoercedReader().getCoerced());
    EXPECT_EQ(rate4885.recruitCoercedReader().getCoerced(), 100000000.0);
    EXPECT_EQ(rate10882.recruitCoercedReader().getCoerced(), 100000000.0);
    EXPECT_EQ(iviAdapter.getDesired(), 1);
    EXPECT_EQ(iviAdapter.getAuthorship(), atat::Authorship::kSetInternally);
    EXPECT_EQ(lockstepAdapter.getDesired(), "ZEDo_Clk100");
}

TEST_F(RefClockBuilderTest, AnOnboardNameInAnyCaseSelectsSourceTwoAndLeavesAMatchingAdapterAlone) {
    // The map holds "None", so the lookup has to ignore case, and that name counts as onboard. The
    // string adapter keeps the spelling as it was set instead of taking the map's.
    source.recruitErrorInfo().setDesired("NONE");
    tree.resolve();
    EXPECT_EQ(refClockSource.getCoerced(), ClockSource{2});
    EXPECT_FALSE(pxiSource.recruitCoercedReader().getCoerced());
    EXPECT_TRUE(onboardSource.recruitCoercedReader().getCoerced());
    EXPECT_EQ(iviHooks.runs, 0);
    EXPECT_EQ(lockstepAdapter.getDesired(), "NONE");
}

TEST_F(RefClockBuilderTest, ANameOutsideTheMapIsRefusedWithTheValidNames) {
    // Both names begin like accepted ones but are not in the map, so matching on a prefix such as
    // "Onboard" or "PXI_" would wrongly let them through. The second pass also shows that a
    // refused resolve can be tried again with a new name.
    for (const char* name : {"OnboardClock", "PXI_Trig0"}) {
        source.recruitErrorInfo().setDesired(name);
        EXPECT_EQ(
            resolveFailure(),
            std::string(
                R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150113,"value_type":"uint32_t"},)"
                R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":")") +
                name +
                R"(","value_type":"string"},)"
                R"({"type":"usage","usage":"kUsageTypeValidValues","value":["None","OnboardRefClk","OnboardReferenceClk","OnboardReferenceClock","PXI_Clk","ZEDo_Clk100"],"value_type":"string"}])");
    }
}

TEST_F(RefClockBuilderTest, TheFrequencyMustEqualTheRateWithinOnePartIn1e12) {
    // Off by 1 Hz in 100 MHz, a relative error of 1e-8, which is far beyond the allowed 1e-12. The
    // refusal names the frequency attribute, not the clock source, and gives the map's rate as the
    // valid value.
    frequency.recruitErrorInfo().setDesired(100000001.0);
    EXPECT_EQ(
        resolveFailure(),
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150107,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":"100.000001e6","value_type":"float"},)"
        R"({"type":"usage","usage":"kUsageTypeValidValues","value":"100.0e6","value_type":"float"}])");
    frequency.recruitErrorInfo().setDesired(10000000.0);
    resolveFailure();
    // Off by 0.00005 Hz, a relative error of 5e-13, so it is accepted. What gets published is the
    // map's exact rate, not the number the user set.
    frequency.recruitErrorInfo().setDesired(100000000.00005);
    tree.resolve();
    EXPECT_EQ(rate4885.recruitCoercedReader().getCoerced(), 100000000.0);
}

class UnclassifiedRefClockTest : public RefClockBuilderTest {
protected:
    // "Mystery" is in the map, so it passes the name check, but it belongs to neither the PXI nor
    // the onboard class.
    UnclassifiedRefClockTest() : RefClockBuilderTest(rates({"None", "Mystery"})) {}
};

TEST_F(UnclassifiedRefClockTest, AMapNameOfNoClassIsASoftwareFault) {
    // A name that passes the lookup and then fits no class points to a map and a classification
    // that disagree. That is reported as a software fault, not as a bad user value, so a name
    // added to the map needs a class as well.
    source.recruitErrorInfo().setDesired("Mystery");
    EXPECT_EQ(test::refusalOf(tree, qxzyl::kErrorSoftwareFault),
              R"([{"type":"comment","comment":"Unknown clock string!  Should have been validated!"}])");
}

// One channel's sample-rate inputs over a DAC rate of 1e9.
class SampleRateBuilderTest : public test::SessionFixture {
protected:
    // The compatibility limits apply while the digital filter is off and the image-protected
    // limits while it is on.
    midt::ConstNode<double> minimumCompatibility{"Minimum User Sample Rate For Compatibility Mode", 5.0};
    midt::ConstNode<double> maximumCompatibility{"Maximum User Sample Rate For Compatibility Mode", 800e6};
    midt::ConstNode<double> minimumImageProtected{"Minimum User Sample Rate For Image Protected Mode", 10.0};
    midt::ConstNode<double> maximumImageProtected{"Maximum User Sample Rate For Image Protected Mode", 400e6};
    midt::ConstNode<double> dacRate{"Onboard Sample Clock (DAC) Rate", 1e9};
    StandardAttribute<SampleClockMode> clockMode{channel0, attributeId::kClockMode,
                                                 SampleClockMode::kAutomatic};
    StandardAttribute<double> sampleRate{channel0, attributeId::kArbSampleRate, 100e6};
    StandardAttribute<double> actualSampleRate{channel0, attributeId::kActualArbSampleRate, 0.0};
    StandardAttribute<bool> digitalFilter{channel0, attributeId::kDigitalFilterEnabled, false};
    midt::IntermediateNode<unsigned long> ratioWord{"qxFgenEngineSettings.resamplerSettings.sampleRate"};
    midt::IntermediateNode<unsigned int> duplication{
        "qxFgenEngineSettings.resamplerSettings.integerSampleDuplication"};
    midt::IntermediateNode<unsigned int> bandwidthWord{
        "qxFgenEngineSettings.resamplerSettings.bandwidthControl"};
    midt::IntermediateNode<double> inputRate{"inputSampleRate"};
    SampleRateBuilder builder{
        tree,
        {minimumCompatibility, maximumCompatibility, minimumImageProtected, maximumImageProtected, dacRate},
        clockMode,
        sampleRate,
        actualSampleRate,
        digitalFilter,
        ratioWord,
        duplication,
        bandwidthWord,
        inputRate};
};

TEST_F(SampleRateBuilderTest, ComputesDuplicationRatioAndBandwidthPerMode) {
    // The rows below fill these fields by position, so the field order must match them.
    struct Case {
        bool imageProtected;
        SampleClockMode mode;
        double rate;
        unsigned int duplication;
        unsigned long ratioWord;
        unsigned int bandwidthWord;
        double inputRate;
    };
    const auto automatic = SampleClockMode::kAutomatic;
    // The first three factors are the largest that keep rate times factor below the 1e9 DAC rate:
    // 9 * 100e6 = 900e6, since 10 would reach 1e9. The ratio word is input rate / DAC rate * 2^47
    // with the fraction dropped, so 0.9 gives 126663739519795. For these rows the bandwidth word
    // is 102400 divided by the same ratio: 102400 / 0.75 gives 136533. The image-protected row
    // does not duplicate and expects 102400 itself.
    const Case cases[] = {
        {false, automatic, 100e6, 9, 126663739519795, 113777, 900e6},
        {false, SampleClockMode::kHighResolution, 300e6, 3, 126663739519795, 113777, 900e6},
        {false, automatic, 250e6, 3, 105553116266496, 136533, 750e6},
        {true, automatic, 100e6, 1, 14073748835532, 102400, 100e6},
        {false, SampleClockMode::kDivideDown, 100e6, 0, 0, 0, 0.0},
    };
    // The rows share one fixture, so each resolve starts from the values of the row before. The
    // divide-down row comes after a non-zero one, and its zeros therefore have to be written, not
    // merely left alone.
    for (const Case& c : cases) {
        digitalFilter.recruitErrorInfo().setDesired(c.imageProtected);
        clockMode.recruitErrorInfo().setDesired(c.mode);
        sampleRate.recruitErrorInfo().setDesired(c.rate);
        tree.resolve();
        EXPECT_EQ(duplication.getCoerced(), c.duplication) << c.rate;
        EXPECT_EQ(ratioWord.getCoerced(), c.ratioWord) << c.rate;
        EXPECT_EQ(bandwidthWord.getCoerced(), c.bandwidthWord) << c.rate;
        EXPECT_EQ(inputRate.getCoerced(), c.inputRate) << c.rate;
        // The requested rate is reported as the actual one in each row, even in divide-down mode,
        // where the resampler values are 0.
        EXPECT_EQ(actualSampleRate.recruitCoercedReader().getCoerced(), c.rate);
        EXPECT_EQ(digitalFilter.recruitCoercedReader().getCoerced(), c.imageProtected);
    }
}

TEST_F(SampleRateBuilderTest, TheRateMustLieInTheRangeOfItsModeWithinOnePartIn1e15) {
    // The upper limit itself is allowed. Twice this rate would exceed the DAC rate, so the factor
    // is 1.
    sampleRate.recruitErrorInfo().setDesired(800e6);
    tree.resolve();
    EXPECT_EQ(duplication.getCoerced(), 1u);

    // Exceeds the limit by one part in 1e14, ten times the tolerance, yet by enough to remain a
    // distinct double.
    sampleRate.recruitErrorInfo().setDesired(800e6 * (1 + 1e-14));
    EXPECT_THAT(
        test::refusalOf(tree, qxtest::kIviInvalidValue),
        testing::HasSubstr(R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250204,)"));

    // 500e6 would pass the compatibility limit of 800e6, so this refusal can only come from the
    // image-protected limit of 400e6.
    digitalFilter.recruitErrorInfo().setDesired(true);
    sampleRate.recruitErrorInfo().setDesired(500e6);
    test::refusalOf(tree, qxtest::kIviInvalidValue);
}

TEST(CalibrationDacBuildersTest, TheStoredFrequencyDacBitsAreWrittenUnchanged) {
    midt::Dependency root{"Common data verification root node."};
    qxvelmarcaldata::VelmarCalData store;
    // -1 becomes 65535 in 16 bits, the largest code, so any sign handling or scaling on the way
    // would show up.
    store.setFreqDacValue(static_cast<std::uint16_t>(-1));
    midt::IntermediateNode<std::uint16_t> phaseFrequencyDac{"phaseFrequencyDac"};
    PhaseFrequencyDacBuilder builder(root, store, phaseFrequencyDac);
    root.resolve();
    EXPECT_EQ(phaseFrequencyDac.getCoerced(), 65535);

    // Changing the store does not by itself make the builder due, so the second resolve must leave
    // the first value standing.
    store.setFreqDacValue(12);
    root.resolve();
    EXPECT_EQ(phaseFrequencyDac.getCoerced(), 65535) << "nothing marks it again";
}

// A board whose calibration data is asked for at every run.
class CalibrationBoard : public test::UnexpectedBoard {
public:
    // Hands out a reference, so a value set on the store between two runs is what the next run
    // reads.
    qxvelmarcaldata::VelmarCalData& getCalibrationStore() override {
        ++reads;
        return store;
    }
    qxvelmarcaldata::VelmarCalData store;
    int reads = 0;
};

TEST(CalibrationDacBuildersTest, TheMainDacCodeIsTakenFromTheBoardAtEveryRun) {
    midt::Dependency root{"Common data verification root node."};
    CalibrationBoard board;
    board.store.setGainDacValue(static_cast<std::uint16_t>(-2));
    midt::IntermediateNode<std::uint16_t> voltageRefAdjust{"voltageRefAdjust"};
    MainDacBuilder builder(root, board, voltageRefAdjust);
    root.resolve();
    EXPECT_EQ(voltageRefAdjust.getCoerced(), 65534);
    // Construction and the first resolve together ask the board for its store just once.
    EXPECT_EQ(board.reads, 1);

    board.store.setGainDacValue(7);
    // Unlike the test above, this marks the builder itself as due. The resolve then runs it again,
    // and it must go back to the board for the new code, which the second read confirms.
    midt::DependencyEnabled::markResolveRequired(builder.getDependencyEnabled());
    root.resolve();
    EXPECT_EQ(voltageRefAdjust.getCoerced(), 7);
    EXPECT_EQ(board.reads, 2);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
