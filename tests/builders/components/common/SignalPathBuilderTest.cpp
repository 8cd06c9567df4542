/*
 * Checks the choice of analog path, the gain and offset settings of the two waveform chains, and
 * two builders that write constants. Requests are put into attributes and channel nodes, a root is
 * resolved, and the results are read from the nodes or from `settings`. The calibration store in
 * `hardware` is shared by the fixture's builders, and its read counter shows whether a resolve
 * reached it. Failed resolves are also followed by checks that the outputs kept their earlier
 * values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "builders/components/common/SignalPathBuilder.h"
#include "tests/builders/components/common/OutputPathFixture.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

using qxvelmarkbdtypes::AfeGainSettings;
using qxvelmarkbdtypes::DigitalCorrectionSettings;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The status is written as its 32-bit pattern; the top bit is set, so the cast yields a negative
// code.
constexpr std::int32_t kVoltageOverMax = static_cast<std::int32_t>(0xBFFA9056);

class AnalogPathBuilderTest : public OutputPathFixture {
protected:
    // Sets every input that the cases vary; the defaults are a factor of 1 and an enabled filter.
    // It does not resolve, so the caller chooses between a resolve that should pass and one that
    // should fail.
    void request(AnalogPath path, double vpp, double impedanceFactor = 1.0, bool filterEnabled = true) {
        analogPath.recruitErrorInfo().setDesired(path);
        put(chain.validatedVpp, vpp);
        put(channel.impedanceFactor, impedanceFactor);
        put(chain.afeFilterEnabled, filterEnabled);
    }

    StandardAttribute<AnalogPath> analogPath{channel0, 1150222, AnalogPath::kMainAnalogPath};
    // A short name for the arbitrary waveform chain's nodes. It must be declared before `builder`,
    // whose initialiser uses it.
    AnalogFeatureNodes& chain = channel.arbWfm.analog;
    AnalogPathBuilder builder{hardware,
                              tree,
                              analogPath,
                              constants.allowedAnalogPaths,
                              chain.afeFilterEnabled,
                              chain.validatedVpp,
                              channel.impedanceFactor,
                              chain.coercedAnalogPath,
                              chain.useHighGainPath,
                              chain.forceHighGain,
                              0};
};

// The limit is 5.5 V times the factor. At 5.6 Vpp a factor of 0.5 lowers it to 2.75 V and high
// gain is chosen, while a factor of 2 raises it to 11 V and low gain suffices. An excess of five
// parts in ten million is still tolerated as low gain. NaN also stays low, as a comparison with
// NaN is false. `forced` is set only when the fixed high gain path was requested; choosing high
// gain by voltage leaves it false.
TEST_F(AnalogPathBuilderTest, ChoosesHighGainAboveFivePointFiveVoltsTimesTheImpedanceFactor) {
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
    const Failure caught = resolveFailing();
    EXPECT_EQ(caught.code, kInvalidValue);
    EXPECT_EQ(
        caught.entries,
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150222,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":1,"value_type":{"type":"enum","id":1150222,"comment":"Analog Path","value_type":"int32_t"}},)"
        R"({"type":"usage","usage":"kUsageTypeValidValues","value":[0,2,3],"value_type":{"type":"enum","id":1150222,"comment":"Analog Path","value_type":"int32_t"}}])");
    // The path is checked against the allowed list before calibration is consulted, so this
    // refusal costs no store access.
    EXPECT_EQ(hardware.calibrationReads, 0);
}

TEST_F(AnalogPathBuilderTest, RefusesTheFixedLowGainPathForAVoltageThatNeedsHighGainAndWritesNothing) {
    // A valid request first gives the outputs known values. The second request exceeds the 5.5 V
    // limit at factor 1, and the checks at the end compare against the results of this first
    // resolve.
    request(AnalogPath::kFixedLowGainAnalogPath, 1.0);
    tree.resolve();
    request(AnalogPath::kFixedLowGainAnalogPath, 6.0);
    const Failure caught = resolveFailing();
    EXPECT_EQ(caught.code, kVoltageOverMax);
    EXPECT_EQ(caught.constant, "qxzyl::kErrorAOPropertiesCauseVoltageOverMax");
    EXPECT_EQ(
        caught.entries,
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150222,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":2,"value_type":{"type":"enum","id":1150222,"comment":"Analog Path","value_type":"int32_t"}}])");
    EXPECT_EQ(chain.coercedAnalogPath.getCoerced(), AnalogPath::kFixedLowGainAnalogPath);
    EXPECT_FALSE(chain.useHighGainPath.getCoerced());
    EXPECT_FALSE(chain.forceHighGain.getCoerced());
}

TEST_F(AnalogPathBuilderTest, AChannelWithoutCalibrationIsRefusedWhateverThePath) {
    // The store now holds calibration for no channel. The fixed high gain path is an allowed one,
    // so the refusal comes from the missing calibration, and the outputs keep their initial
    // values.
    hardware.store = qxvelmarcaldata::createDefaultCalData({});
    request(AnalogPath::kFixedHighGainAnalogPath, 1.0);
    EXPECT_EQ(resolveFailing().code, kSelfCalConstsInvalid);
    EXPECT_EQ(chain.coercedAnalogPath.getCoerced(), AnalogPath{});
    EXPECT_FALSE(chain.forceHighGain.getCoerced());
}

// The two chains hang under roots of their own, so that each can be resolved alone.
class GainAndOffsetBuilderTest : public OutputPathFixture {
public:
    // Gathers the three outputs of a chain so that they are compared as one. It is public because
    // the free comparison operator below has to name it.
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
        Results expected{};
        std::vector<DigitalCorrectionSettings> corrections;
        std::vector<double> vpps;
        std::vector<double> offsets;
        // The literals repeat what `prepare` and `selectMode` put in: 3.0 Vpp, offset 0.4, digital
        // gain 0.75 and impedance factor 0.5. Change them together, or the expected results no
        // longer belong to the same inputs.
        hardware.store.calculateGainAndOffsetSettings(0, true, false, true, {frequency}, 3.0, 0.4, 0.75, 0.5,
                                                      true, expected.gainSettings, expected.offset,
                                                      corrections, vpps, offsets);
        // One frequency was passed, so the first correction is the one wanted; `at` throws if the
        // store returned none.
        expected.digitalCorrection = corrections.at(0);
        return expected;
    }

protected:
    // The 9s and 0x1234 are markers in two outputs. A chain that writes its results replaces them,
    // while one that fails before writing still shows them.
    void prepare(AnalogFeatureNodes& chain) {
        put(chain.validatedVpp, 3.0);
        put(chain.validatedOffset, 0.4);
        put(chain.useHighGainPath, true);
        put(chain.forceHighGain, false);
        put(chain.afeFilterEnabled, true);
        put(chain.gainSettings, AfeGainSettings{9, 9, 9, 9});
        put(chain.offset, std::uint16_t{0x1234});
    }

    // Both chains get the same inputs, so the output mode alone decides which of them computes.
    // The digital gain is set as a coerced value, 0.75 instead of its default 1.0.
    void selectMode(OutputMode mode) {
        put(channel.outputMode, mode);
        put(channel.impedanceFactor, 0.5);
        digitalGain.recruitErrorInfo().setCoerced(0.75);
        prepare(channel.arbWfm.analog);
        prepare(channel.stdFunc.analog);
    }

    StandardAttribute<double> gain{channel0, 1250202, 1.0};
    StandardAttribute<double> offset{channel0, 1250203, 0.0};
    StandardAttribute<double> amplitude{channel0, 1250102, 2.0};
    StandardAttribute<double> dcOffset{channel0, 1250103, 0.0};
    StandardAttribute<double> frequency{channel0, 1250104, 1e6};
    StandardAttribute<double> digitalGain{channel0, 1150254, 1.0};
    midt::Dependency arbRoot{"arbitrary waveform chain"};
    midt::Dependency stdRoot{"standard function chain"};
    arbwfm::GainAndOffsetBuilder arb{hardware, arbRoot, gain, offset, digitalGain, channel, 0};
    stdfunc::GainAndOffsetBuilder stdFunc{hardware,    stdRoot,   channel.stdFunc.stdFuncWfmType,
                                          frequency,   amplitude, dcOffset,
                                          digitalGain, channel,   0};
};

bool operator==(const GainAndOffsetBuilderTest::Results& a, const GainAndOffsetBuilderTest::Results& b) {
    return a.gainSettings == b.gainSettings && a.offset == b.offset &&
           a.digitalCorrection == b.digitalCorrection;
}

TEST_F(GainAndOffsetBuilderTest, EachChainComputesInItsOwnModesAndIsNeutralWithoutTheStoreInTheOthers) {
    // Neutral means zero gain settings, zero offset and a digital correction that is zero apart
    // from its gain of 0x4000.
    const GainAndOffsetBuilderTest::Results neutral{{}, 0, {.gain = 0x4000}};
    for (OutputMode mode : {OutputMode::kOutputArb, OutputMode::kOutputSeq, OutputMode::kOutputScript}) {
        selectMode(mode);
        arbRoot.resolve();
        stdRoot.resolve();
        // The arbitrary waveform chain computes at frequency 0, while the standard function chain
        // below uses its frequency attribute, 1e6.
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
    // If the computed settings happened to equal the neutral ones, the comparisons above could not
    // tell an active chain from an idle one.
    EXPECT_FALSE(calculated(0.0) == neutral);
}

// The store is emptied so that touching it fails. In function mode the arbitrary chain resolves
// without a read, which must be checked before the standard chain is resolved. That one fails, and
// its offset still holds the 0x1234 from `prepare`.
TEST_F(GainAndOffsetBuilderTest, OnlyTheActiveChainReachesTheCalibrationStore) {
    hardware.store = qxvelmarcaldata::createDefaultCalData({});
    selectMode(OutputMode::kOutputFunc);
    arbRoot.resolve();
    EXPECT_EQ(hardware.calibrationReads, 0);
    EXPECT_EQ(failureOf(stdRoot).code, kSelfCalConstsInvalid);
    EXPECT_EQ(channel.stdFunc.analog.offset.getCoerced(), 0x1234);
}

// The DAC builder writes to a node of `committed`, and the test sees the value in `settings`,
// where that node stores it.
class StdFuncConstantBuildersTest : public OutputPathFixture {
protected:
    stdfunc::FixedDACBuilder fixedDac{tree, committed.engine[0]->fixedDacValue};
    stdfunc::FpgaPathSelectBuilder pathSelect{tree, channel.stdFunc.fpgaPathSelect};
};

TEST_F(StdFuncConstantBuildersTest, WriteTheirConstantsAtTheFirstVerificationOnly) {
    settings.engine[0]->fixedDacEngineSettings.fixedDacValue = 0x1234;
    tree.resolve();
    EXPECT_EQ(settings.engine[0]->fixedDacEngineSettings.fixedDacValue, 0);
    EXPECT_EQ(channel.stdFunc.fpgaPathSelect.getCoerced(), PathSelect::kOscillator);

    // Foreign values are put in after the first resolve. Although the root is marked and resolved
    // again, they stay, so whoever overwrites these constants later cannot count on the builders
    // to restore them.
    settings.engine[0]->fixedDacEngineSettings.fixedDacValue = 7;
    channel.stdFunc.fpgaPathSelect.setCoerced(PathSelect::kArbitraryWaveform);
    tree.markResolveRequired();
    tree.resolve();
    EXPECT_EQ(settings.engine[0]->fixedDacEngineSettings.fixedDacValue, 7);
    EXPECT_EQ(channel.stdFunc.fpgaPathSelect.getCoerced(), PathSelect::kArbitraryWaveform);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
