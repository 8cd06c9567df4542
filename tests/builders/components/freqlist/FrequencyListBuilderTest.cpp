/*
 * Checks how a frequency list stored in the engine becomes the records of engine 0. A test creates
 * lists, may choose one by handle, resolves the tree, and compares the records with what the
 * frequency, correction and square wave calculators give for the same inputs. The waveform type
 * node is written along with the records, and both stay at a sine and an empty array when no list
 * is selected. Refused lists must leave no records behind.
 */
#include "builders/components/freqlist/FrequencyListBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "builders/settings/NcoFrequencyCalculator.h"
#include "builders/settings/NcoSquareWaveCalculator.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/UsageEntryTexts.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

using qxvelmarkbdtypes::DigitalCorrectionSettings;
using qxvelmarkbdtypes::FrequencyListData;
using qxvelmarkbdtypes::SquareWaveSettings;

// The literal does not fit a positive 32-bit signed integer, hence the cast to the negative status
// code.
constexpr std::int32_t kInvalidStepDuration = static_cast<std::int32_t>(0xBFFA4010);
// This is 2^48 - 1, the largest tick count a record is expected to hold.
constexpr std::uint64_t kLongestTickCount = 0xFFFFFFFFFFFF;

DeviceInfoRecord oscillatorRecord() {
    DeviceInfoRecord info;
    info.channelCount = 1;
    info.dataClockFrequency = 250e6;
    info.samplesPerCycle = 4;
    info.minimumRiseTimeAllowed = 1e-9;
    info.frontEndRiseTime = 0.7e-9;
    return info;
}

class FrequencyListBuilderTest : public OutputPathFixture {
protected:
    // Supplies the nodes the builder reads but that no builder in this fixture writes. The mode is
    // frequency list from the start, and the 100 MHz upper limit is what the range test exceeds.
    FrequencyListBuilderTest() {
        put(channel.outputMode, OutputMode::kOutputFreqList);
        put(channel.impedanceFactor, 1.0);
        put(channel.stdFunc.minNcoFreq, 1e-3);
        put(channel.stdFunc.maxNcoFreq, 100e6);
        AnalogFeatureNodes& analog = channel.stdFunc.analog;
        put(analog.validatedVpp, 2.0);
        put(analog.validatedOffset, 0.0);
        put(analog.useHighGainPath, false);
        put(analog.forceHighGain, false);
        put(analog.afeFilterEnabled, true);
    }

    // The list goes straight into the engine without touching an attribute, so the next resolve
    // has to notice it by itself.
    std::int32_t createList(WfmType waveform, const std::vector<double>& frequencies,
                            const std::vector<double>& durations) {
        std::int32_t handle = 0;
        hardware.engine.createFrequencyList(static_cast<std::int32_t>(waveform), frequencies, durations,
                                            handle);
        return handle;
    }

    // What the calibration store computes for the test's analog settings.
    std::vector<DigitalCorrectionSettings> corrections(const std::vector<double>& frequencies) {
        qxvelmarkbdtypes::AfeGainSettings gain{};
        std::uint16_t offset = 0;
        std::vector<DigitalCorrectionSettings> result;
        std::vector<double> vpps;
        std::vector<double> offsets;
        // The flags, 2.0 Vpp and 0.0 offset repeat the values put into the nodes by the
        // constructor, and have to be kept in step with them.
        hardware.store.calculateGainAndOffsetSettings(0, false, false, true, frequencies, 2.0, 0.0, 1.0, 1.0,
                                                      true, gain, offset, result, vpps, offsets);
        return result;
    }

    // Returns a reference, so its contents follow later resolves; tests read it again after each
    // one.
    const std::vector<FrequencyListData>& records() { return settings.engine[0]->frequencyListDataArray; }

    VelmarDeviceConstants oscillator{oscillatorRecord()};
    StdFuncPathAttributes path{registry};
    // An alias into path, which therefore has to be declared first.
    FixtureAttribute<int>& freqListHandle = path.freqListHandle;
    FixtureAttribute<double> digitalGain{registry, attributeId::kDigitalGain, "0", 1.0};
    FixtureAttribute<double> dutyCycle{registry, attributeId::kFuncDutyCycleHigh, "0", 50.0};
    FixtureAttribute<double> riseTime{registry, attributeId::kInternalSquareWaveRiseTime, "0", 1e-7};
    FixtureAttribute<double> fallTime{registry, attributeId::kInternalSquareWaveFallTime, "0", 1e-7};
    // Comes last because its arguments refer to the members above, including the inputs taken from
    // path.
    FrequencyListBuilder builder{tree,
                                 freqListHandle,
                                 channel.stdFunc.analog.validatedVpp,
                                 channel.stdFunc.analog.validatedOffset,
                                 digitalGain,
                                 dutyCycle,
                                 riseTime,
                                 fallTime,
                                 committed.engine[0]->frequencyListDataArray,
                                 channel,
                                 oscillator,
                                 hardware,
                                 path.inputs(oscillator, hardware)};
};

TEST_F(FrequencyListBuilderTest, WithoutAListToPlayASineAndNoRecords) {
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(channel.wfmType.getCoerced(), WfmType::kSine);
    EXPECT_TRUE(records().empty());

    // A list that would be selected in frequency list mode must be ignored once the mode is a
    // plain function, so the triangle does not show up.
    createList(WfmType::kTriangle, {1e3}, {1e-3});
    put(channel.outputMode, OutputMode::kOutputFunc);
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(channel.wfmType.getCoerced(), WfmType::kSine);
    EXPECT_TRUE(records().empty());
}

TEST_F(FrequencyListBuilderTest, TheOnlyListBecomesOneRecordPerStep) {
    const std::vector<double> frequencies{1e6, 2.5e6};
    // No handle is set, so the list is selected by being the only one. Its two frequencies differ,
    // which would reveal records in the wrong order.
    createList(WfmType::kSine, frequencies, {1e-3, 1e-8});
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(channel.wfmType.getCoerced(), WfmType::kSine);
    ASSERT_EQ(records().size(), 2u);
    const std::vector<DigitalCorrectionSettings> expected = corrections(frequencies);
    for (std::size_t step = 0; step < 2; ++step) {
        const FrequencyListData& record = records()[step];
        EXPECT_EQ(record.frequency, computeNcoFrequencyWord(nullptr, 250e6, 4.0, frequencies[step]));
        EXPECT_EQ(record.digitalCorrectionSettings, expected.at(step));
        EXPECT_EQ(record.squareWaveSettings, SquareWaveSettings{});
    }
    // The word is the frequency as a fraction of 250e6 * 4, scaled by 2^48: 1e6 / 1e9 * 2^48 is
    // 281474976710.656, cut to a whole number.
    EXPECT_EQ(records()[0].frequency, 281474976710u);
    // 1e-3 s / 4 ns is 250000 ticks. The second step's 1e-8 s is 2.5 ticks and is cut to 2.
    EXPECT_EQ(records()[0].duration, 250000u);
    EXPECT_EQ(records()[1].duration, 2u);
}

// -1 beside several lists, or the handle of a deleted list, selects none: a sine without records, as no
// list at all, which the engine refuses at the commit.
TEST_F(FrequencyListBuilderTest, AHandleSelectsAmongSeveralListsAndOneThatNamesNoneSelectsNone) {
    const std::int32_t sine = createList(WfmType::kSine, {1e6}, {1e-3});
    const std::int32_t dc = createList(WfmType::kDC, {1e6, 2e6}, {1e-3, 1e-3});
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(channel.wfmType.getCoerced(), WfmType::kSine);
    EXPECT_TRUE(records().empty());

    freqListHandle.set(sine);
    // The handle stays set while its list disappears. The DC list is now the only one left, yet it
    // must not be taken in place of the list asked for.
    hardware.engine.deleteFrequencyList(sine);
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_TRUE(records().empty());

    freqListHandle.set(dc);
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(channel.wfmType.getCoerced(), WfmType::kDC);
    ASSERT_EQ(records().size(), 2u);
    for (const FrequencyListData& record : records()) {
        EXPECT_EQ(record.frequency, 0u) << "a DC list has no frequency word";
        EXPECT_EQ(record.squareWaveSettings, SquareWaveSettings{});
    }
}

TEST_F(FrequencyListBuilderTest, TheRiseTimeTakesTheCalculatorsFallTimePlace) {
    // The two times differ on purpose, because with equal edges an exchange of rise and fall would
    // go unnoticed.
    riseTime.set(1e-7);
    fallTime.set(3e-7);
    dutyCycle.set(40.0);
    createList(WfmType::kSquare, {1e5}, {1e-3});
    ASSERT_EQ(resolveTree().code, 0);
    ASSERT_EQ(records().size(), 1u);
    // Timing is worked out from the frequency the word really produces, not from the 1e5 Hz
    // requested, since rounding the word shifts it slightly.
    double realised = 0.0;
    computeNcoFrequencyWord(&realised, 250e6, 4.0, 1e5);
    // The rise time attribute's 1e-7 is passed first, in the place of the calculator's fall time,
    // and the fall time's 3e-7 second. Putting them in the order their names suggest would swap
    // the edges.
    const NcoSquareWaveTiming timing = computeNcoSquareWaveTiming(realised, 1e-7, 3e-7, 40.0, 0.7e-9);
    const SquareWaveSettings& square = records()[0].squareWaveSettings;
    EXPECT_EQ(square.fallTimeScaleFactor, timing.fall.scale);
    EXPECT_EQ(square.fallTimePrescale, timing.fall.prescale);
    EXPECT_EQ(square.riseTimeScaleFactor, timing.rise.scale);
    EXPECT_EQ(square.riseTimePrescale, timing.rise.prescale);
    EXPECT_NE(square.fallTimeScaleFactor, square.riseTimeScaleFactor);
    EXPECT_EQ(square.highTimeEnd, timing.highTimeEnd);
    EXPECT_EQ(square.lowTimeEnd, timing.lowTimeEnd);

    // Just above 100 percent. The duty cycle is put back before the next case, so that refusal can
    // only come from the edges.
    dutyCycle.set(101.0);
    EXPECT_EQ(resolveTree().code, qxtest::kIviInvalidValue);
    dutyCycle.set(40.0);
    // One period at 1e5 Hz is 1e-5 s, so the rise alone would fill it.
    riseTime.set(1e-5);
    EXPECT_EQ(resolveTree().code, qxtest::kIviInvalidValue) << "edges too long for the step's frequency";
}

TEST_F(FrequencyListBuilderTest, AFrequencyOutsideTheOscillatorsRangeIsRefused) {
    // Establishes the sine that must survive the refusal.
    ASSERT_EQ(resolveTree().code, 0);
    // The first step is valid and the second exceeds 100 MHz. One bad step refuses the list as a
    // whole, including its waveform type.
    createList(WfmType::kTriangle, {1e6, 150e6}, {1e-3, 1e-3});
    EXPECT_EQ(resolveTree().code, qxtest::kIviInvalidValue);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(channel.wfmType.getCoerced(), WfmType::kSine) << "nothing written";
}

TEST_F(FrequencyListBuilderTest, StepDurationsAreCheckedAndSaturateInsteadOfWrapping) {
    // 2^48 ticks of 4 ns are about 1.1259e6 s, below the longest duration the device accepts.
    createList(WfmType::kSine, {1e6, 1e6, 1e6}, {1e-8, 2814749.76711, 1.2e6});
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(records()[0].duration, 2u);
    EXPECT_EQ(records()[1].duration, kLongestTickCount);
    EXPECT_EQ(records()[2].duration, kLongestTickCount);
}

TEST_F(FrequencyListBuilderTest, ADurationOutsideTheLimitsNamesItsStep) {
    struct Case {
        double duration;
        const char* shown;
    };
    // One case below 10 ns, one just above the upper limit, and NaN. A NaN compares false with
    // both limits, so a check that only looks for too small or too large would let it pass. The
    // upper case prints the same as the maximum because of the six decimals.
    for (const Case& c : {Case{0.99e-8, "9.900000e-9"}, Case{2814749.8, "2.814750e6"}, Case{kNaN, "NaN"}}) {
        // Leaves the list created next as the only one, so it is selected without a handle.
        hardware.engine.clearFrequencyLists();
        createList(WfmType::kSine, {1e6, 1e6}, {1e-3, c.duration});
        const Refusal refusal = resolveTree();
        EXPECT_EQ(refusal.code, kInvalidStepDuration);
        // The constant's text adds up to the code above: 0x80000000 + 0x3FFA0000 + 0x4000 + 16 is
        // 0xBFFA4010.
        EXPECT_EQ(refusal.constant, "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 16L)");
        // The index counts from zero, so 1 is the second step, the one given the bad duration.
        EXPECT_EQ(refusal.entries, "[" + uint64Entry("kUsageTypeIndex", 1) + "," +
                                       floatEntry("kUsageTypeRequestedValue", c.shown) + "," +
                                       floatEntry("kUsageTypeMinValue", "10.0e-9") + "," +
                                       floatEntry("kUsageTypeMaxValue", "2.814750e6") + "]");
        EXPECT_TRUE(records().empty());
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
