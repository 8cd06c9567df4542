/*
 * Follows a channel's signal through the builders that check its size and offset, choose low or
 * high gain, and turn the result into gain and offset settings. Each stage is tested alone: its
 * inputs are put straight on the nodes that an earlier stage would write, the tree is resolved,
 * and the output nodes are read. Output nodes are often given odd values beforehand, which
 * separates a builder that wrote a result from one that left the node alone. The output mode
 * decides which of the two chains is live, and the idle chain must not refuse values it does not
 * use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "builders/components/outputPath/SignalPathBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

using qxvelmarkbdtypes::AfeGainSettings;
using qxvelmarkbdtypes::DigitalCorrectionSettings;

// NaN compares false with any number, so a range test made of plain less-than and greater-than
// refusals would let it pass; the tables feed it in for that reason.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The hexadecimal value is above the largest std::int32_t, so the cast yields a negative status
// code, -1074098090.
constexpr std::int32_t kVoltageOverMax = static_cast<std::int32_t>(0xBFFA9056);

// The number is passed as the text expected in the message, so a comparison also fixes the number
// of decimals and the exponent form. The entry has no comma at its end; callers join entries
// themselves.
std::string floatEntry(const char* usage, const char* shown) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":")" + shown +
           R"(","value_type":"float"})";
}

// Both range checks hang under the same tree, so each resolve runs the two of them. The chain that
// a test does not vary keeps its starting values, a gain of 1 or an amplitude of 2 without offset,
// which pass at the factors used here. A refusal can therefore be put down to the chain being
// varied.
class GainAndOffsetRangeCheckBuilderTest : public OutputPathFixture {
protected:
    struct Case {
        OutputMode mode;
        WfmType waveform;
        double impedanceFactor;
        double size;  // the arbitrary gain or the standard-function amplitude
        double offset;
        bool accepted;
        // Compared for accepted cases only; the refused rows carry zeros as filler.
        double validatedVpp;
        double validatedOffset;
    };

    // Runs one row against the chain whose attributes and nodes are passed in. The output nodes
    // are first set to -7, a value no row expects: an accepted row must replace it, and a refused
    // row must leave it.
    void check(const Case& c, FixtureAttribute<double>& size, FixtureAttribute<double>& offset,
               AnalogFeatureNodes& chain) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << ", waveform " << static_cast<int>(c.waveform)
                     << ", factor " << c.impedanceFactor << ", size " << c.size << ", offset " << c.offset);
        put(chain.validatedVpp, -7.0);
        put(chain.validatedOffset, -7.0);
        select(c.mode, c.impedanceFactor, c.waveform);
        size.set(c.size);
        offset.set(c.offset);
        const Refusal refusal = resolveTree();
        EXPECT_EQ(refusal.code, c.accepted ? 0 : qxtest::kIviInvalidValue);
        EXPECT_DOUBLE_EQ(chain.validatedVpp.getCoerced(), c.accepted ? c.validatedVpp : -7.0);
        EXPECT_DOUBLE_EQ(chain.validatedOffset.getCoerced(), c.accepted ? c.validatedOffset : -7.0);
    }

    // A load of f against an output impedance of 1 - f gives the factor f.
    void select(OutputMode mode, double impedanceFactor, WfmType waveform = WfmType::kSine) {
        outputMode.set(mode);
        loadImpedance.set(impedanceFactor);
        outputImpedance.set(1.0 - impedanceFactor);
        // The waveform reaches the checks through a channel node and through an attribute, so both
        // are set to keep them in agreement.
        put(channel.stdFunc.stdFuncWfmType, waveform);
        waveformAttribute.set(waveform);
    }

    FixtureAttribute<OutputMode> outputMode{registry, attributeId::kOutputMode, "0", OutputMode::kOutputArb};
    // A load of 1 against an output impedance of 0 gives a factor of 1, so the limits start out
    // unscaled.
    FixtureAttribute<double> loadImpedance{registry, attributeId::kLoadImpedance, "0", 1.0};
    FixtureAttribute<double> outputImpedance{registry, attributeId::kOutputImpedance, "0", 0.0};
    FixtureAttribute<double> gain{registry, attributeId::kArbGain, "0", 1.0};
    FixtureAttribute<double> offset{registry, attributeId::kArbOffset, "0", 0.0};
    FixtureAttribute<double> amplitude{registry, attributeId::kFuncAmplitude, "0", 2.0};
    FixtureAttribute<double> dcOffset{registry, attributeId::kFuncDcOffset, "0", 0.0};
    FixtureAttribute<WfmType> waveformAttribute{registry, attributeId::kFuncWaveform, "0", WfmType::kSine};
    FixtureAttribute<int> freqListHandle{registry, attributeId::kFreqListHandle, "0", -1};
    FixtureAttribute<AnalogPath> analogPath{registry, attributeId::kAnalogPath, "0",
                                            AnalogPath::kMainAnalogPath};
    // The two builders come after the attributes because members are constructed in declaration
    // order and the builders are handed those attributes.
    arbwfm::GainAndOffsetRangeCheckBuilder arb{tree,
                                               constants,
                                               channel,
                                               outputMode,
                                               {loadImpedance, outputImpedance},
                                               gain,
                                               offset,
                                               {hardware, analogPath, constants.allowedAnalogPaths, 0}};
    stdfunc::GainAndOffsetRangeCheckBuilder stdFunc{tree,
                                                    channel,
                                                    {outputMode,
                                                     waveformAttribute,
                                                     freqListHandle,
                                                     amplitude,
                                                     analogPath,
                                                     {loadImpedance, outputImpedance},
                                                     constants,
                                                     hardware,
                                                     0},
                                                    dcOffset};
};

TEST_F(GainAndOffsetRangeCheckBuilderTest, TheArbitraryGainIsHalfTheVoltageAndTheOffsetAtMostTheGain) {
    constexpr auto arb = OutputMode::kOutputArb;
    constexpr auto sine = WfmType::kSine;
    // The voltage is twice the gain. At factor 1 the gain may run from 0.005635 to 12.0006, which
    // is 0.01127 to 24.0012 Vpp. At factor 0.5 the upper end halves to 12.0006 Vpp, so a gain of
    // 6.0003 passes and 6.0004 does not. The offset may reach the gain itself in either direction.
    // In the other chain's modes zeros are written.
    const Case cases[] = {
        {arb, sine, 1.0, 0.005635, 0.0, true, 0.01127, 0.0},
        {arb, sine, 1.0, 12.0006, 0.0, true, 24.0012, 0.0},
        {arb, sine, 1.0, 12.0007, 0.0, false, 0.0, 0.0},
        {arb, sine, 1.0, 0.0056, 0.0, false, 0.0, 0.0},
        {arb, sine, 0.5, 6.0003, 0.0, true, 12.0006, 0.0},
        {arb, sine, 0.5, 6.0004, 0.0, false, 0.0, 0.0},
        {arb, sine, 1.0, 1.0, -1.0, true, 2.0, -1.0},
        {arb, sine, 1.0, 1.0, 1.0, true, 2.0, 1.0},
        {arb, sine, 1.0, 1.0, 1.0001, false, 0.0, 0.0},
        {arb, sine, 1.0, kNaN, 0.0, false, 0.0, 0.0},
        {OutputMode::kOutputSeq, sine, 1.0, 2.0, 1.5, true, 4.0, 1.5},
        {OutputMode::kOutputScript, sine, 1.0, 2.0, -1.5, true, 4.0, -1.5},
        // The other chain's modes: nothing is read or tested.
        {OutputMode::kOutputFunc, sine, 1.0, 100.0, 500.0, true, 0.0, 0.0},
        {OutputMode::kOutputFreqList, sine, 1.0, kNaN, 500.0, true, 0.0, 0.0},
    };
    for (const Case& c : cases)
        check(c, gain, offset, channel.arbWfm.analog);
}

TEST_F(GainAndOffsetRangeCheckBuilderTest, TheAmplitudeIsTheVoltageAndADcWaveformTakesTheLargestOne) {
    constexpr auto func = OutputMode::kOutputFunc;
    constexpr auto sine = WfmType::kSine;
    // Here the amplitude is the voltage itself and the offset may reach half of it, so an
    // amplitude of 2 allows offsets from -1 to 1. A DC waveform ignores its amplitude of 100 and
    // its offset of 500: it gets the largest voltage, 24.0012 * 0.5 = 12.0006, with an offset of
    // 0.
    const Case cases[] = {
        {func, sine, 1.0, 2.0, 1.0, true, 2.0, 1.0},
        {func, sine, 1.0, 2.0, -1.0, true, 2.0, -1.0},
        {func, sine, 1.0, 2.0, 1.0001, false, 0.0, 0.0},
        {func, sine, 1.0, 2.0, -1.0001, false, 0.0, 0.0},
        {func, sine, 1.0, 0.01127, 0.0, true, 0.01127, 0.0},
        {func, sine, 1.0, 0.0112, 0.0, false, 0.0, 0.0},
        {func, sine, 0.5, 12.0006, 0.0, true, 12.0006, 0.0},
        {func, sine, 0.5, 12.0007, 0.0, false, 0.0, 0.0},
        {func, sine, 1.0, kNaN, 0.0, false, 0.0, 0.0},
        {OutputMode::kOutputFreqList, WfmType::kSquare, 1.0, 3.0, 0.5, true, 3.0, 0.5},
        {func, WfmType::kDC, 0.5, 100.0, 500.0, true, 12.0006, 0.0},
        // The other chain's modes: the largest voltage, nothing tested.
        {OutputMode::kOutputArb, sine, 0.5, kNaN, 500.0, true, 12.0006, 0.0},
        {OutputMode::kOutputScript, sine, 1.0, 100.0, 500.0, true, 24.0012, 0.0},
    };
    for (const Case& c : cases)
        check(c, amplitude, dcOffset, channel.stdFunc.analog);
}

// The attribute whose value set the limits, and that value.
std::string tiedTo(std::uint32_t id, const char* shown) {
    return uint32Entry("kUsageTypeConflictingAttr", id) + "," + floatEntry("kUsageTypeValue", shown);
}

TEST_F(GainAndOffsetRangeCheckBuilderTest, ARefusalNamesTheValueAndTheScaledLimitsAndWhatSetThem) {
    select(OutputMode::kOutputArb, 1.0);
    gain.set(12.0007);
    // This offset is out of range as well, yet the refusal names the gain alone, so the gain is
    // tested first.
    offset.set(20.0);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
    // The limits are stated in the unit of the attribute, so they are half the voltage limits:
    // 12.0006 for 24.0012 Vpp. The load impedance is named as their source because the factor
    // scales them.
    EXPECT_EQ(refusal.entries, "[" + attributeEntries(attributeId::kArbGain, "0") + "," +
                                   floatEntry("kUsageTypeInvalidValue", "12.000700") + "," +
                                   floatEntry("kUsageTypeMinValue", "5.635000e-3") + "," +
                                   floatEntry("kUsageTypeMaxValue", "12.000600") + "," +
                                   tiedTo(attributeId::kLoadImpedance, "1.0") + "]");

    // With the gain back in range the offset is reached. Its limits are the gain with either sign,
    // so the entry names the gain as what set them.
    gain.set(1.0);
    offset.set(1.0001);
    EXPECT_EQ(resolveTree().entries, "[" + attributeEntries(attributeId::kArbOffset, "0") + "," +
                                         floatEntry("kUsageTypeInvalidValue", "1.000100") + "," +
                                         floatEntry("kUsageTypeMinValue", "-1.0") + "," +
                                         floatEntry("kUsageTypeMaxValue", "1.0") + "," +
                                         tiedTo(attributeId::kArbGain, "1.0") + "]");
}

// A trial of the gain or amplitude, the load or the output mode meets the gain-path choice of the commit: a
// voltage the fixed low-gain path the user gave cannot reach is refused naming the path, as the commit
// refuses it, on either chain.
TEST_F(GainAndOffsetRangeCheckBuilderTest, ATrialWhoseVoltageOutgrowsTheFixedLowGainPathIsRefusedNamingIt) {
    // The gain set below would need 6 Vpp, but in the function mode the arbitrary chain is idle
    // and that does not matter yet. No resolve takes place in this test; checkTrial gives its
    // answer from the held attributes and the tried value.
    select(OutputMode::kOutputFunc, 1.0);
    analogPath.set(AnalogPath::kFixedLowGainAnalogPath);
    gain.set(3.0);
    const AttributeIdentity gainTrial{attributeId::kArbGain, "0"};
    const AttributeIdentity modeTrial{attributeId::kOutputMode, "0"};
    const std::string namingThePath =
        "[" + attributeEntries(attributeId::kAnalogPath, "0") + "," +
        enumEntry("kUsageTypeInvalidValue", "2", attributeId::kAnalogPath, "Analog Path") + "]";
    // Trying the mode alone brings the held gain of 3 into use, and its 6 Vpp exceeds the 5.5 V
    // that the low-gain path can reach.
    const Refusal broughtIntoUse =
        refusalOf([&] { arb.checkTrial(modeTrial, static_cast<double>(OutputMode::kOutputArb)); });
    EXPECT_EQ(broughtIntoUse.code, kVoltageOverMax);
    EXPECT_EQ(broughtIntoUse.entries, namingThePath);
    select(OutputMode::kOutputArb, 1.0);
    gain.set(1.0);
    // A gain of 2.75 makes exactly 5.5 Vpp, which still fits; a gain of 3 does not.
    EXPECT_EQ(refusalOf([&] { arb.checkTrial(gainTrial, 2.75); }).code, 0);
    const Refusal outgrown = refusalOf([&] { arb.checkTrial(gainTrial, 3.0); });
    EXPECT_EQ(outgrown.code, kVoltageOverMax);
    EXPECT_EQ(outgrown.entries, namingThePath);

    select(OutputMode::kOutputFunc, 1.0, WfmType::kSquare);
    amplitude.set(1.0);
    const AttributeIdentity amplitudeTrial{attributeId::kFuncAmplitude, "0"};
    // The amplitude is not doubled, so 5.5 itself is the last value accepted on this chain.
    EXPECT_EQ(refusalOf([&] { stdFunc.checkTrial(amplitudeTrial, 5.5); }).code, 0);
    const Refusal amplitudeOutgrown = refusalOf([&] { stdFunc.checkTrial(amplitudeTrial, 6.0); });
    EXPECT_EQ(amplitudeOutgrown.code, kVoltageOverMax);
    EXPECT_EQ(amplitudeOutgrown.entries, namingThePath);
}

// Runs the path choice on the arbitrary waveform chain by itself. No range check or impedance
// builder is present, so the tests supply the voltage and factor directly and may use values those
// stages would have refused.
class AnalogPathBuilderTest : public OutputPathFixture {
protected:
    // Sets the inputs without resolving, so the caller can choose between a plain resolve and one
    // that captures the refusal.
    void request(AnalogPath path, double vpp, double impedanceFactor = 1.0, bool filterEnabled = true,
                 OutputMode mode = OutputMode::kOutputArb) {
        analogPath.set(path);
        put(channel.outputMode, mode);
        put(chain.validatedVpp, vpp);
        put(channel.impedanceFactor, impedanceFactor);
        put(chain.afeFilterEnabled, filterEnabled);
    }

    FixtureAttribute<AnalogPath> analogPath{registry, attributeId::kAnalogPath, "0",
                                            AnalogPath::kMainAnalogPath};
    // Has to precede the builder, which receives this reference during construction.
    AnalogFeatureNodes& chain = channel.arbWfm.analog;
    // The predicate tells the builder which output modes make its chain the live one; a voltage
    // can lead to a refusal in those modes alone.
    AnalogPathBuilder builder{
        hardware, tree, analogPath, constants.allowedAnalogPaths, channel, chain, usesArbitraryWaveformPath,
        0};
};

TEST_F(AnalogPathBuilderTest, ChoosesHighGainAboveFivePointFiveVoltsTimesTheImpedanceFactor) {
    // The limit is 5.5 V times the factor: 5.6 V needs high gain at factor 1 and at 0.5, where the
    // limit is 2.75, but not at 2, where it is 11. A voltage above the limit by 5 parts in 10
    // million still counts as equal to it, and NaN falls to low gain. Forcing is reported only
    // when the user asks for the fixed high-gain path, not when the voltage leads to it.
    const struct {
        AnalogPath desired;
        double vpp;
        double impedanceFactor;
        bool filterEnabled;
        AnalogPath coerced;
        bool highGain;
        bool forced;
    } cases[] = {
        {AnalogPath::kMainAnalogPath, 5.5, 1.0, true, AnalogPath::kFixedLowGainAnalogPath, false, false},
        {AnalogPath::kMainAnalogPath, 5.5 * (1 + 5e-7), 1.0, true, AnalogPath::kFixedLowGainAnalogPath, false,
         false},
        {AnalogPath::kMainAnalogPath, 5.6, 1.0, true, AnalogPath::kFixedHighGainAnalogPath, true, false},
        {AnalogPath::kMainAnalogPath, 5.6, 1.0, false, AnalogPath::kFixedHighGainAnalogPath, true, false},
        {AnalogPath::kMainAnalogPath, 5.6, 0.5, true, AnalogPath::kFixedHighGainAnalogPath, true, false},
        {AnalogPath::kMainAnalogPath, 5.6, 2.0, true, AnalogPath::kFixedLowGainAnalogPath, false, false},
        {AnalogPath::kMainAnalogPath, kNaN, 1.0, true, AnalogPath::kFixedLowGainAnalogPath, false, false},
        {AnalogPath::kFixedLowGainAnalogPath, 1.0, 1.0, true, AnalogPath::kFixedLowGainAnalogPath, false,
         false},
        {AnalogPath::kFixedHighGainAnalogPath, 0.1, 1.0, true, AnalogPath::kFixedHighGainAnalogPath, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "path " << static_cast<int>(c.desired) << ", " << c.vpp << " Vpp, factor "
                     << c.impedanceFactor << ", filter " << c.filterEnabled);
        request(c.desired, c.vpp, c.impedanceFactor, c.filterEnabled);
        tree.resolve();
        EXPECT_EQ(chain.coercedAnalogPath.getCoerced(), c.coerced);
        EXPECT_EQ(chain.useHighGainPath.getCoerced(), c.highGain);
        EXPECT_EQ(chain.forceHighGain.getCoerced(), c.forced);
    }
}

TEST_F(AnalogPathBuilderTest, RefusesAPathThatTheDeviceDoesNotAllow) {
    request(AnalogPath::kDirectAnalogPath, 1.0);
    const Refusal caught = resolveTree();
    EXPECT_EQ(caught.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(caught.entries,
              "[" + attributeEntries(attributeId::kAnalogPath, "0") + "," +
                  enumEntry("kUsageTypeInvalidValue", "1", attributeId::kAnalogPath, "Analog Path") + "," +
                  enumEntry("kUsageTypeValidValues", "[0,2,3]", attributeId::kAnalogPath, "Analog Path") +
                  "]");
    // The path is tested against the allowed ones before the calibration data is fetched.
    EXPECT_EQ(hardware.calibrationReads, 0);
}

TEST_F(AnalogPathBuilderTest, RefusesTheFixedLowGainPathForAVoltageThatNeedsHighGainAndWritesNothing) {
    // An accepted request first leaves known low-gain results on the nodes, so the checks at the
    // end can tell that the refused 6 V request did not replace them.
    request(AnalogPath::kFixedLowGainAnalogPath, 1.0);
    tree.resolve();
    request(AnalogPath::kFixedLowGainAnalogPath, 6.0);
    const Refusal caught = resolveTree();
    EXPECT_EQ(caught.code, kVoltageOverMax);
    EXPECT_EQ(caught.constant, "qxzyl::kErrorAOPropertiesCauseVoltageOverMax");
    EXPECT_EQ(caught.entries,
              "[" + attributeEntries(attributeId::kAnalogPath, "0") + "," +
                  enumEntry("kUsageTypeInvalidValue", "2", attributeId::kAnalogPath, "Analog Path") + "]");
    EXPECT_EQ(chain.coercedAnalogPath.getCoerced(), AnalogPath::kFixedLowGainAnalogPath);
    EXPECT_FALSE(chain.useHighGainPath.getCoerced());
    EXPECT_FALSE(chain.forceHighGain.getCoerced());
}

// A chain the output mode does not use makes no signal: its voltage refuses no fixed path.
TEST_F(AnalogPathBuilderTest, OnlyTheChainOfTheOutputModeRefusesTheFixedLowGainPathForItsVoltage) {
    for (const OutputMode mode : {OutputMode::kOutputArb, OutputMode::kOutputSeq, OutputMode::kOutputScript,
                                  OutputMode::kOutputFunc, OutputMode::kOutputFreqList}) {
        SCOPED_TRACE(static_cast<int>(mode));
        request(AnalogPath::kFixedLowGainAnalogPath, 6.0, 1.0, true, mode);
        // The arbitrary, sequence and script modes make this chain live and so refuse 6 V. The
        // remaining modes go on to resolve normally.
        if (usesArbitraryWaveformPath(mode)) {
            EXPECT_EQ(resolveTree().code, kVoltageOverMax);
            continue;
        }
        tree.resolve();
        // The idle chain is still given the path the user fixed, with low gain, although 6 V is
        // above the limit of 5.5.
        EXPECT_EQ(chain.coercedAnalogPath.getCoerced(), AnalogPath::kFixedLowGainAnalogPath);
        EXPECT_FALSE(chain.useHighGainPath.getCoerced());
        EXPECT_FALSE(chain.forceHighGain.getCoerced());
    }
}

TEST_F(AnalogPathBuilderTest, AChannelWithoutCalibrationIsRefusedWhateverThePath) {
    // An empty channel list leaves channel 0 without calibration data.
    hardware.store = qxvelmarcaldata::createDefaultCalData({});
    request(AnalogPath::kFixedHighGainAnalogPath, 1.0);
    EXPECT_EQ(resolveTree().code, qxtest::kErrorSelfCalConstsInvalid);
    EXPECT_EQ(chain.coercedAnalogPath.getCoerced(), AnalogPath{});
    // Had the builder written its results, the fixed high-gain path would have set this flag.
    EXPECT_FALSE(chain.forceHighGain.getCoerced());
}

// The two chains hang under roots of their own, so that each can be resolved alone.
class GainAndOffsetBuilderTest : public OutputPathFixture {
public:
    // One chain's three outputs, gathered so that a computed set and the set on the nodes can be
    // compared in one step.
    struct Results {
        AfeGainSettings gainSettings;
        std::uint16_t offset;
        DigitalCorrectionSettings digitalCorrection;
    };

    static Results resultsOf(const AnalogFeatureNodes& chain) {
        return {chain.gainSettings.getCoerced(), chain.offset.getCoerced(),
                chain.digitalCorrectionSettings.getCoerced()};
    }

    // What the calibration store computes for channel 0 from the inputs that `prepare` gives a chain.
    Results calculated(double frequency) {
        // Asks the store directly, using the same voltage, offset, flags, digital gain and factor
        // that prepare and selectMode put on the nodes. A number changed there must be changed
        // here too, or the comparison fails. Going straight to the store also leaves the count of
        // calibration reads untouched.
        Results expected{};
        // The store returns its corrections in a vector; with a single frequency passed in, the
        // first one is used. The voltages and offsets it also fills are not compared.
        std::vector<DigitalCorrectionSettings> corrections;
        std::vector<double> vpps;
        std::vector<double> offsets;
        hardware.store.calculateGainAndOffsetSettings(0, true, false, true, {frequency}, 3.0, 0.4, 0.75, 0.5,
                                                      true, expected.gainSettings, expected.offset,
                                                      corrections, vpps, offsets);
        expected.digitalCorrection = corrections.at(0);
        return expected;
    }

protected:
    void prepare(AnalogFeatureNodes& chain) {
        // The validated voltage of 3 and offset of 0.4 match neither the gain, the amplitude nor
        // the offsets held by the attributes below, so the expected results come out only if the
        // builder uses the validated nodes.
        put(chain.validatedVpp, 3.0);
        put(chain.validatedOffset, 0.4);
        put(chain.useHighGainPath, true);
        put(chain.forceHighGain, false);
        put(chain.afeFilterEnabled, true);
        // Stale values that are neither neutral nor expected as a result; a chain that skipped its
        // write would keep them and be noticed.
        put(chain.gainSettings, AfeGainSettings{9, 9, 9, 9});
        put(chain.offset, std::uint16_t{0x1234});
    }

    void selectMode(OutputMode mode) {
        put(channel.outputMode, mode);
        put(channel.impedanceFactor, 0.5);
        // The attribute starts at 1.0, and only its coerced value becomes 0.75. The expected
        // results are calculated with 0.75, so the builders have to read the coerced value.
        digitalGain.recruitErrorInfo().setCoerced(0.75);
        prepare(channel.arbWfm.analog);
        prepare(channel.stdFunc.analog);
    }

    FixtureAttribute<double> gain{registry, attributeId::kArbGain, "0", 1.0};
    FixtureAttribute<double> offset{registry, attributeId::kArbOffset, "0", 0.0};
    FixtureAttribute<double> amplitude{registry, attributeId::kFuncAmplitude, "0", 2.0};
    FixtureAttribute<double> dcOffset{registry, attributeId::kFuncDcOffset, "0", 0.0};
    FixtureAttribute<double> frequency{registry, attributeId::kFuncFrequency, "0", 1e6};
    FixtureAttribute<double> digitalGain{registry, attributeId::kDigitalGain, "0", 1.0};
    midt::Dependency arbRoot{"arbitrary waveform chain"};
    midt::Dependency stdRoot{"standard function chain"};
    arbwfm::GainAndOffsetBuilder arb{hardware, arbRoot, gain, offset, digitalGain, channel, 0};
    stdfunc::GainAndOffsetBuilder stdFunc{hardware,    stdRoot,   channel.stdFunc.stdFuncWfmType,
                                          frequency,   amplitude, dcOffset,
                                          digitalGain, channel,   0};
};

// A member added to Results must be added here as well, since a difference in it would otherwise
// go unnoticed.
bool operator==(const GainAndOffsetBuilderTest::Results& a, const GainAndOffsetBuilderTest::Results& b) {
    return a.gainSettings == b.gainSettings && a.offset == b.offset &&
           a.digitalCorrection == b.digitalCorrection;
}

TEST_F(GainAndOffsetBuilderTest, EachChainComputesInItsOwnModesAndIsNeutralWithoutTheStoreInTheOthers) {
    // The idle chain's result: gain settings and offset of zero, with a correction gain of 0x4000.
    const GainAndOffsetBuilderTest::Results neutral{{}, 0, {.gain = 0x4000}};
    for (OutputMode mode : {OutputMode::kOutputArb, OutputMode::kOutputSeq, OutputMode::kOutputScript}) {
        selectMode(mode);
        arbRoot.resolve();
        stdRoot.resolve();
        // The arbitrary chain is calculated at a frequency of 0, while the standard-function chain
        // below uses the 1 MHz of its frequency attribute, in the frequency-list mode as well.
        EXPECT_TRUE(resultsOf(channel.arbWfm.analog) == calculated(0.0));
        EXPECT_TRUE(resultsOf(channel.stdFunc.analog) == neutral);
    }
    for (OutputMode mode : {OutputMode::kOutputFunc, OutputMode::kOutputFreqList}) {
        selectMode(mode);
        arbRoot.resolve();
        stdRoot.resolve();
        EXPECT_TRUE(resultsOf(channel.arbWfm.analog) == neutral);
        EXPECT_TRUE(resultsOf(channel.stdFunc.analog) == calculated(1e6));
    }
    // Guards the comparisons above: if the calculated result were the neutral one, they could not
    // tell a live chain from an idle one.
    EXPECT_FALSE(calculated(0.0) == neutral);
}

TEST_F(GainAndOffsetBuilderTest, OnlyTheActiveChainReachesTheCalibrationStore) {
    // With no calibrated channel a chain that calculates is bound to be refused, so a successful
    // resolve proves that the chain stayed away from the store.
    hardware.store = qxvelmarcaldata::createDefaultCalData({});
    selectMode(OutputMode::kOutputFunc);
    arbRoot.resolve();
    EXPECT_EQ(hardware.calibrationReads, 0);
    EXPECT_EQ(refusalOf([&] { stdRoot.resolve(); }).code, qxtest::kErrorSelfCalConstsInvalid);
    // The refused chain keeps the offset that prepare put there.
    EXPECT_EQ(channel.stdFunc.analog.offset.getCoerced(), 0x1234);
}

// These two builders take no input but the node they write, so there is no attribute whose change
// could make them run again.
class StdFuncConstantBuildersTest : public OutputPathFixture {
protected:
    stdfunc::FixedDACBuilder fixedDac{tree, committed.engine[0]->fixedDacValue};
    stdfunc::FpgaPathSelectBuilder pathSelect{tree, channel.stdFunc.fpgaPathSelect};
};

TEST_F(StdFuncConstantBuildersTest, WriteTheirConstantsAtTheFirstVerificationOnly) {
    // A value other than zero, so that the zero expected after the resolve must have been written.
    settings.engine[0]->fixedDacEngineSettings.fixedDacValue = 0x1234;
    tree.resolve();
    EXPECT_EQ(settings.engine[0]->fixedDacEngineSettings.fixedDacValue, 0);
    EXPECT_EQ(channel.stdFunc.fpgaPathSelect.getCoerced(), PathSelect::kOscillator);

    settings.engine[0]->fixedDacEngineSettings.fixedDacValue = 7;
    // Sets the node without marking its readers, unlike put. The tree is marked as a whole below,
    // and the changed values must survive that second resolve, which shows that the builders do
    // not write their constants again.
    channel.stdFunc.fpgaPathSelect.setCoerced(PathSelect::kArbitraryWaveform);
    tree.markResolveRequired();
    tree.resolve();
    EXPECT_EQ(settings.engine[0]->fixedDacEngineSettings.fixedDacValue, 7);
    EXPECT_EQ(channel.stdFunc.fpgaPathSelect.getCoerced(), PathSelect::kArbitraryWaveform);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
