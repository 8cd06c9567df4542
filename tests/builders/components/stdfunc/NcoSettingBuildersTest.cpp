/*
 * Checks the builders that turn a channel's standard-function attributes into oscillator settings:
 * frequency word, mode flags, DC word, square-wave timing and phase word. A test sets attributes
 * and upstream nodes, resolves the tree, then compares the words in the engine settings, the
 * realised values coerced back into the attributes, and the code and entries of a refusal. All
 * builders share one tree, so a single resolve runs the whole set and a refusal may come from any
 * of them. Inputs must therefore suit the builders that a test is not about, such as edges short
 * enough for a high square-wave frequency.
 */
#include "builders/components/stdfunc/NcoSettingBuilders.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/constants/AttributeIds.h"
#include "tests/builders/UsageEntryTexts.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

DeviceInfoRecord oscillatorRecord() {
    DeviceInfoRecord info;
    info.channelCount = 1;
    info.dataClockFrequency = 250e6;
    info.samplesPerCycle = 4;  // an oscillator clock of 1 GHz
    info.ncoBufferBitWidth = 18;
    info.ncoBufferSize = 8192;
    info.minimumRiseTimeAllowed = 1e-9;
    info.frontEndRiseTime = 0.7e-9;
    // minimum; maximum; square low and high gain; triangle and ramp low and high gain
    info.ncoFrequencyLimits = {1e-3, 600e6, 160e6, 50e6, 80e6, 30e6};
    return info;
}

// The five oscillator setting builders of channel 0 in one tree, as the standard-function expert wires them.
class NcoSettingBuildersTest : public OutputPathFixture {
protected:
    // These nodes have no builder in this fixture, so they get starting values by hand: a low-gain
    // sine without lockstep delay.
    NcoSettingBuildersTest() {
        put(channel.stdFunc.stdFuncWfmType, WfmType::kSine);
        put(channel.stdFunc.analog.useHighGainPath, false);
        put(channel.stdFunc.analog.validatedVpp, 24.0012);
        put(channel.lockstepIntegerSampleDelay, std::uint16_t{0});
    }

    // The oscillator builders read the waveform and gain path from the desired values, the others from the
    // chain's nodes; a peak-to-peak voltage above 5.5 V takes the high-gain path.
    void select(WfmType waveform, bool highGain = false) {
        put(channel.stdFunc.stdFuncWfmType, waveform);
        put(channel.stdFunc.analog.useHighGainPath, highGain);
        path.waveform.set(waveform);
        path.amplitude.set(highGain ? 10.0 : 1.0);
    }

    ChannelEngineSettings& engine() { return *settings.engine[0]; }
    // Reads the value the builders settled on, which can differ from the one set; it is current
    // only after a resolve.
    double coerced(FixtureAttribute<double>& attribute) {
        return attribute.recruitCoercedReader().getCoerced();
    }

    // Has to stay above the builders, which take it, or its buffer bit width, while they are being
    // constructed.
    VelmarDeviceConstants oscillator{oscillatorRecord()};
    FixtureAttribute<double> frequency{registry, attributeId::kFuncFrequency, "0", 1e6};
    FixtureAttribute<double> dutyCycle{registry, attributeId::kFuncDutyCycleHigh, "0", 50.0};
    FixtureAttribute<double> dcOffset{registry, attributeId::kFuncDcOffset, "0", 0.0};
    FixtureAttribute<double> startPhase{registry, attributeId::kFuncStartPhase, "0", 0.0};
    FixtureAttribute<double> fallTime{registry, attributeId::kInternalSquareWaveFallTime, "0", 1e-7};
    FixtureAttribute<double> riseTime{registry, attributeId::kInternalSquareWaveRiseTime, "0", 1e-7};
    FixtureAttribute<double> fineTimebaseAdjustmentRange{registry, attributeId::kLockstepFineAdjustmentPeriod,
                                                         nullptr, 1e-9};
    FixtureAttribute<double> absoluteDelay{registry, attributeId::kAbsoluteDelay, "0", 0.0};
    StdFuncPathAttributes path{registry};
    ChannelEngineSettingsNodes& nodes = *committed.engine[0];
    StdFuncFeatureNodes& sf = channel.stdFunc;

    NcoFrequencyBuilder frequencyBuilder{tree,         oscillator,         path.inputs(oscillator, hardware),
                                         frequency,    nodes.ncoFrequency, sf.minNcoFreq,
                                         sf.maxNcoFreq};
    NcoWaveformTypeBuilder waveformTypeBuilder{tree, sf.stdFuncWfmType, nodes};
    StdFuncDcValueBuilder dcValueBuilder{tree, dcOffset, sf.analog.validatedVpp, oscillator.ncoBufferBitWidth,
                                         nodes.dcStdFuncValue};
    NcoSquareWaveBuilder squareWaveBuilder{
        tree, dutyCycle, path.inputs(oscillator, hardware), frequency, fallTime, riseTime, oscillator, nodes};
    NcoPhaseBuilder phaseBuilder{tree,
                                 sf.stdFuncWfmType,
                                 frequency,
                                 fineTimebaseAdjustmentRange,
                                 absoluteDelay,
                                 channel.lockstepIntegerSampleDelay,
                                 startPhase,
                                 nodes.ncoPhase,
                                 nodes.frequencyListStartPhase,
                                 sf.lockstepAppliedAdjustmentInSeconds};
};

TEST_F(NcoSettingBuildersTest, TheFrequencyLimitFollowsTheWaveformAndTheGainPath) {
    struct Case {
        WfmType waveform;
        bool highGain;
        double frequency;
        bool accepted;
        double maximum;
    };
    // The limits are inclusive: 600 MHz, 160 MHz, 80 MHz and 1 mHz pass exactly. The high-gain
    // path lowers the maximum for square waves (160 to 50 MHz) and for triangles and ramps (80 to
    // 30 MHz), but not for a sine.
    const Case cases[] = {
        {WfmType::kSine, false, 600e6, true, 600e6},   {WfmType::kSine, true, 600.1e6, false, 600e6},
        {WfmType::kNoise, false, 1e-3, true, 600e6},   {WfmType::kUser, false, 0.9e-3, false, 600e6},
        {WfmType::kSquare, true, 50e6, true, 50e6},    {WfmType::kSquare, true, 50.1e6, false, 50e6},
        {WfmType::kSquare, false, 160e6, true, 160e6}, {WfmType::kTriangle, true, 30.1e6, false, 30e6},
        {WfmType::kRampDown, false, 80e6, true, 80e6},
    };
    // Edges short enough for every square wave here.
    riseTime.set(1e-9);
    fallTime.set(1e-9);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.waveform) << " at " << c.frequency);
        select(c.waveform, c.highGain);
        frequency.set(c.frequency);
        EXPECT_EQ(resolveTree().code, c.accepted ? 0 : qxtest::kIviInvalidValue);
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(sf.maxNcoFreq.getCoerced(), c.maximum);
        }
    }
}

TEST_F(NcoSettingBuildersTest, TheFrequencyWordAndTheRealisedFrequency) {
    ASSERT_EQ(resolveTree().code, 0);
    // The word is the frequency as a fraction of the 1 GHz clock, in units of 1/2^48, cut to a
    // whole number: 1e6 / 1e9 * 2^48 = 281474976710.656. The lost 0.656 makes the realised
    // frequency about 2.3 microhertz lower than the request.
    EXPECT_EQ(engine().ncoSettings.ncoFrequency, 281474976710u);
    EXPECT_NEAR(coerced(frequency), 999999.99999767, 1e-6);
    EXPECT_DOUBLE_EQ(sf.minNcoFreq.getCoerced(), 1e-3);

    // Within the limits but at half the oscillator clock or more: no word, and the realised frequency 0.
    frequency.set(550e6);
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(engine().ncoSettings.ncoFrequency, 0u);
    EXPECT_EQ(coerced(frequency), 0.0);

    // DC: no word, the request kept untested.
    select(WfmType::kDC, true);
    frequency.set(1e12);
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(engine().ncoSettings.ncoFrequency, 0u);
    EXPECT_EQ(coerced(frequency), 1e12);
    EXPECT_DOUBLE_EQ(sf.maxNcoFreq.getCoerced(), 600e6);
}

TEST_F(NcoSettingBuildersTest, ARefusedFrequencyNamesTheAttributeAndTheLimits) {
    // The 100 ns edges do not fit into the 16.7 ns cycle of 60 MHz either, but the refusal reports
    // the frequency against its own limits, 1 mHz to 50 MHz.
    select(WfmType::kSquare, true);
    frequency.set(60e6);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(attributeId::kFuncFrequency, "0") + "," +
                                   floatEntry("kUsageTypeInvalidValue", "60.0e6") + "," +
                                   floatEntry("kUsageTypeMinValue", "1.0e-3") + "," +
                                   floatEntry("kUsageTypeMaxValue", "50.0e6") + "]");
}

TEST_F(NcoSettingBuildersTest, TheModeFlagsOfEachWaveform) {
    struct Case {
        WfmType waveform;
        bool square, sine, noise, dc;
    };
    // Each row states all four flags, so one left over from the row before would show: noise, for
    // example, has to be cleared again for the triangle. Triangle, ramps and user waveform are
    // marked by having no flag at all.
    const Case cases[] = {
        {WfmType::kSine, false, true, false, false},      {WfmType::kSquare, true, false, false, false},
        {WfmType::kDC, false, false, false, true},        {WfmType::kNoise, false, false, true, false},
        {WfmType::kTriangle, false, false, false, false}, {WfmType::kRampUp, false, false, false, false},
        {WfmType::kRampDown, false, false, false, false}, {WfmType::kUser, false, false, false, false},
    };
    for (const Case& c : cases) {
        select(c.waveform);
        ASSERT_EQ(resolveTree().code, 0) << static_cast<int>(c.waveform);
        const NcoSettings& nco = engine().ncoSettings;
        EXPECT_EQ((std::array{nco.useSquareWave, nco.useSineWave, nco.useNoise, nco.useDcStdFunc}),
                  (std::array{c.square, c.sine, c.noise, c.dc}))
            << static_cast<int>(c.waveform);
    }
}

TEST_F(NcoSettingBuildersTest, TheDcWordIsTheOffsetAsAFractionOfTheValidatedVoltage) {
    struct Case {
        double vpp;
        double offset;
        bool accepted;
        std::uint32_t word;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Half the voltage is full scale: 12.0006 V of 24.0012 V gives 131071, and 1 V gives 131071 /
    // 12.0006, about 10922.04, cut to 10922. A negative word keeps its sign over all 32 bits, so
    // -10922 is stored as 4294956374 and not masked to 18 bits. An offset beyond half the voltage
    // is refused, as is one that is not a number.
    const Case cases[] = {
        {24.0012, 1.0, true, 10922},
        {24.0012, -1.0, true, static_cast<std::uint32_t>(-10922)},
        {24.0012, 12.0006, true, 131071},
        {24.0012, 12.01, false, 0},
        {24.0012, kNaN, false, 0},
        // A voltage of 0 or one that is not finite (a load of 0 ohms) gives the word 0, no division.
        {0.0, 0.0, true, 0},
        {kNaN, 0.5, true, 0},
        {inf, 3.0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " of " << c.vpp);
        // A marker that no row expects as its word. After a refusal it must still be there, and
        // where the word is 0 it proves that the builder really wrote the 0.
        engine().ncoSettings.dcStdFuncValue = 77;
        put(sf.analog.validatedVpp, c.vpp);
        dcOffset.set(c.offset);
        // The waveform is a sine all along: the DC builder is not given the waveform, so it
        // computes its word for any of them.
        EXPECT_EQ(resolveTree().code, c.accepted ? 0 : qxtest::kIviInvalidValue);
        EXPECT_EQ(engine().ncoSettings.dcStdFuncValue, c.accepted ? c.word : 77u);
    }
}

TEST_F(NcoSettingBuildersTest, ASquareWaveGetsItsTimingAndEveryOtherWaveformZeros) {
    select(WfmType::kSquare);
    ASSERT_EQ(resolveTree().code, 0);
    const qxvelmarkbdtypes::SquareWaveSettings square = engine().ncoSettings.squareWaveSettings;
    EXPECT_NE(square.fallTimeScaleFactor, 0u);
    EXPECT_NE(square.highTimeEnd, 0u);
    // The times are positions within one cycle, counted from its start, and not lengths; hence
    // they must rise from the end of the high part over the falling edge to the end of the low
    // part.
    EXPECT_LT(square.highTimeEnd, square.fallEdgeEnd);
    EXPECT_LT(square.fallEdgeEnd, square.lowTimeEnd);
    EXPECT_DOUBLE_EQ(coerced(dutyCycle), 50.0);

    select(WfmType::kSine);
    ASSERT_EQ(resolveTree().code, 0);
    EXPECT_EQ(engine().ncoSettings.squareWaveSettings, qxvelmarkbdtypes::SquareWaveSettings{});
    // For other waveforms the duty cycle is realised as 0 rather than left at the 50 requested.
    EXPECT_EQ(coerced(dutyCycle), 0.0);
}

// The frequency sets the limits: the refusal names it and its value beside the duty cycle's.
TEST_F(NcoSettingBuildersTest,
       ADutyCycleTheEdgesLeaveNoRoomForIsRefusedWithTheRealisableRangeAndTheFrequency) {
    select(WfmType::kSquare);
    dutyCycle.set(20.0);
    Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    // At 1 MHz a cycle lasts 1 microsecond, and the two 100 ns edges leave a range that lies
    // evenly about 50: 21.978988 + 78.021012 = 100. A duty cycle of 20 falls just below it.
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(attributeId::kFuncDutyCycleHigh, "0") + "," +
                                   floatEntry("kUsageTypeInvalidValue", "20.0") + "," +
                                   floatEntry("kUsageTypeMinValue", "21.978988") + "," +
                                   floatEntry("kUsageTypeMaxValue", "78.021012") + "," +
                                   uint32Entry("kUsageTypeConflictingAttr", attributeId::kFuncFrequency) +
                                   "," + floatEntry("kUsageTypeValue", "1.0e6") + "]");

    dutyCycle.set(100.5);
    refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // entries begin with the duty cycle attribute, whatever follows.
    EXPECT_EQ(refusal.entries.rfind("[" + attributeEntries(attributeId::kFuncDutyCycleHigh, "0"), 0), 0u)
        << refusal.entries;
}

// A trial of each value the square wave is made of, with the others at their desired values (pending, not
// resolved), is refused as the commit refuses it, entries and all.
TEST_F(NcoSettingBuildersTest, ACheckOfWhatTheSquareWaveIsMadeOfAnswersAsTheCommit) {
    select(WfmType::kSquare);
    // At 0.2 MHz a cycle lasts 5 microseconds, so the edges take a smaller share of it and a duty
    // cycle of 10 fits. At 1 MHz the least is about 22, which is why the first trial below is
    // refused.
    dutyCycle.set(10.0);
    frequency.set(0.2e6);
    ASSERT_EQ(resolveTree().code, 0);
    struct Case {
        const char* what;
        FixtureAttribute<double>& attribute;
        std::uint32_t id;
        double trial;
        double before;
    };
    // Each row changes one value and is refused on its own. The attribute is held by reference, so
    // setting it changes the very input that the builders read.
    Case cases[] = {
        {"a frequency that raises the least duty cycle past it", frequency, attributeId::kFuncFrequency, 1e6,
         0.2e6},
        {"a fall time that raises the least duty cycle past it", fallTime,
         attributeId::kInternalSquareWaveFallTime, 5e-7, 1e-7},
        {"a rise time that raises the least duty cycle past it", riseTime,
         attributeId::kInternalSquareWaveRiseTime, 5e-7, 1e-7},
        {"a duty cycle below the least", dutyCycle, attributeId::kFuncDutyCycleHigh, 4.0, 10.0},
        {"a frequency past the square wave's greatest", frequency, attributeId::kFuncFrequency, 161e6, 0.2e6},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AttributeIdentity identity{c.id, "0"};
        // The check comes before the attribute is set, so the trial value can only reach it
        // through the argument.
        const Refusal checked = refusalOf([&] { squareWaveBuilder.checkTrial(identity, c.trial); });
        EXPECT_EQ(checked.code, qxtest::kIviInvalidValue);
        // Pending, with the previous values still resolved: the check reads the desired ones.
        c.attribute.set(c.trial);
        // Inside the loop this name hides the fixture's member of the same name, which holds the
        // settings nodes.
        const Refusal committed = resolveTree();
        EXPECT_EQ(checked.code, committed.code);
        EXPECT_EQ(checked.entries, committed.entries);
        // Puts back a value that fits and resolves it, so that the next row starts from an
        // accepted state with just its own trial wrong.
        c.attribute.set(c.before);
        ASSERT_EQ(resolveTree().code, 0);
    }
    // A pending frequency that the duty cycle held no longer fits is what a check of that duty cycle meets.
    frequency.set(1e6);
    const Refusal checked = refusalOf([&] {
        squareWaveBuilder.checkTrial({attributeId::kFuncDutyCycleHigh, "0"}, 10.0);
    });
    EXPECT_EQ(checked.entries, resolveTree().entries);
    EXPECT_NE(checked.entries.find("kUsageTypeConflictingAttr"), std::string::npos);
}

TEST_F(NcoSettingBuildersTest, TheStartPhaseWordAllowsForTheChannelsDelay) {
    struct Case {
        WfmType waveform;
        double phase;
        double absoluteDelay;
        std::uint16_t sampleDelays;
        std::uint32_t word;
        double realised;
        double adjustment;
    };
    // The word is the phase as a fraction of a turn in units of 1/2^21, cut to a whole number,
    // after wrapping: -90 becomes 270, and 0.75 * 2097152 = 1572864. The delay is taken off first:
    // 90 - 36 = 54 degrees gives 314572.8, stored as 314572, and 90 - 36.72 = 53.28 gives 310378.
    // The realised phase leaves the delay out and so stays at 90. DC gets the word 0 and keeps its
    // 400 degrees unwrapped, but the delay is still reported.
    const Case cases[] = {
        {WfmType::kSine, -90.0, 0.0, 0, 1572864, 270.0, 0.0},
        {WfmType::kSine, 360.0, 0.0, 0, 0, 0.0, 0.0},
        {WfmType::kSine, 720.5, 0.0, 0, 2912, 2912 * 360.0 / 2097152, 0.0},
        // 1e-7 s at 1 MHz is 36 degrees; two lockstep sample delays of 1 ns add 0.72.
        {WfmType::kSine, 90.0, 1e-7, 0, 314572, 90.0, 1e-7},
        {WfmType::kSine, 90.0, 1e-7, 2, 310378, 90.0, 1.02e-7},
        {WfmType::kDC, 400.0, 1e-7, 0, 0, 400.0, 1e-7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " with delay " << c.absoluteDelay);
        select(c.waveform);
        startPhase.set(c.phase);
        absoluteDelay.set(c.absoluteDelay);
        put(channel.lockstepIntegerSampleDelay, c.sampleDelays);
        ASSERT_EQ(resolveTree().code, 0);
        EXPECT_EQ(engine().ncoSettings.ncoPhase, c.word);
        // Frequency lists have a start phase of their own in the settings, and it has to receive
        // the same word.
        EXPECT_EQ(engine().frequencyListStartPhase, c.word);
        EXPECT_DOUBLE_EQ(coerced(startPhase), c.realised);
        EXPECT_DOUBLE_EQ(sf.lockstepAppliedAdjustmentInSeconds.getCoerced(), c.adjustment);
    }
    // The waveform is still DC from the last row, so this test of the phase applies even where no
    // word is computed. The entries name no minimum or maximum, as angles outside one turn are
    // wrapped and not refused.
    startPhase.set(kNaN);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(attributeId::kFuncStartPhase, "0") + "," +
                                   floatEntry("kUsageTypeInvalidValue", "NaN") + "]");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
