/*
 * Checks which chain's results the output mode sends to the committed hardware settings. The two
 * chains are filled with values that carry different marks, the mode is put on its node, and a
 * resolve lets the builder copy one chain's results across. The outcome is gathered into one
 * comparable value, so a field taken from the wrong chain shows up as a mismatch. The tests reuse
 * one tree for several resolves, which means that earlier results stay in place unless the builder
 * overwrites them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "builders/components/outputPath/OutputModeBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

using qxvelmarkbdtypes::AfeGainSettings;
using qxvelmarkbdtypes::DigitalCorrectionSettings;

// The committed values the builder writes, and where they came from.
struct Committed {
    bool afeFilterEnable;
    // Holds 2 when the chosen chain uses high gain and 1 when it does not.
    std::uint32_t gainPath;
    AfeGainSettings gainSettings;
    std::uint16_t offset;
    DigitalCorrectionSettings digitalCorrection;
    // Read back as the coerced value of the analog path attribute; it is not part of the hardware
    // settings.
    AnalogPath analogPath;
    std::uint32_t pathSelect;
    std::uint8_t frequencyListSelect;
    WfmType ncoWfmType;

    // The defaulted comparison takes in a new field by itself, but committedValues and PrintTo
    // have to be extended by hand.
    friend bool operator==(const Committed&, const Committed&) = default;
};

// GoogleTest finds this function by argument-dependent lookup and prints a mismatch with it. Of
// the gain and correction settings it shows one member each, so two values can print alike and
// still differ. The list selector is widened to int because a stream would write a std::uint8_t as
// a character.
void PrintTo(const Committed& c, std::ostream* out) {
    *out << "{filter " << c.afeFilterEnable << ", gain path " << c.gainPath << ", coarse "
         << c.gainSettings.coarse << ", offset " << c.offset << ", correction " << c.digitalCorrection.gain
         << ", analog path " << static_cast<int>(c.analogPath) << ", path " << c.pathSelect << ", list "
         << int{c.frequencyListSelect} << ", nco " << static_cast<int>(c.ncoWfmType) << "}";
}

class OutputModeBuilderTest : public OutputPathFixture {
protected:
    // Each chain holds results of its own; the channel's path differs from both chains' paths.
    void prepareChains(WfmType stdFuncWfmType, WfmType channelWfmType) {
        fill(channel.arbWfm.analog, true, 1, AnalogPath::kFixedHighGainAnalogPath);
        put(channel.arbWfm.fpgaPathSelect, PathSelect::kArbitraryWaveform);
        fill(channel.stdFunc.analog, false, 2, AnalogPath::kFixedLowGainAnalogPath);
        put(channel.stdFunc.fpgaPathSelect, PathSelect::kOscillator);
        put(channel.stdFunc.stdFuncWfmType, stdFuncWfmType);
        put(channel.wfmType, channelWfmType);
        put(channel.fpgaPathSelect, PathSelect::kFixedDac);
    }

    // Derives the chain's numbers from one mark, so that a committed value tells which chain it
    // came from. Mark 2 gives gain settings {2, 2, 0, 0}, offset 0x2222 and correction gain
    // 0x2000. Marks above 7 would not fit, as 0x1000 * 8 exceeds the largest std::int16_t.
    static void fill(AnalogFeatureNodes& chain, bool highGain, std::uint32_t mark, AnalogPath path) {
        put(chain.useHighGainPath, highGain);
        put(chain.gainSettings, AfeGainSettings{mark, mark, 0, 0});
        put(chain.offset, static_cast<std::uint16_t>(0x1111 * mark));
        put(chain.digitalCorrectionSettings,
            DigitalCorrectionSettings{.gain = static_cast<std::int16_t>(0x1000 * mark)});
        put(chain.coercedAnalogPath, path);
    }

    Committed committedValues() {
        const ChannelAnalogSettings& analog = *settings.analog[0];
        const QXFgenEngineSettings& engine = settings.engine[0]->qxFgenEngineSettings;
        return {analog.afeFilterEnable,
                analog.gainPath,
                analog.gainSettings,
                analog.offset,
                engine.digitalCorrectionSettings,
                analogPath.recruitErrorInfo().getCoerced(),
                engine.pathSelect.path,
                engine.pathSelect.frequencyListMode,
                channel.stdFunc.ncoWfmType.getCoerced()};
    }

    // What the arbitrary, sequence and script modes commit after prepareChains. The oscillator
    // waveform is a sine here even in rows where the chains hold a square, triangle or DC
    // waveform.
    static constexpr Committed kFromArbWfm{
        true, 2, {1, 1, 0, 0},  0x1111, {.gain = 0x1000}, AnalogPath::kFixedHighGainAnalogPath,
        2,    0, WfmType::kSine};
    static constexpr Committed kFromStdFunc{
        true, 1, {2, 2, 0, 0},  0x2222, {.gain = 0x2000}, AnalogPath::kFixedLowGainAnalogPath,
        1,    0, WfmType::kSine};

    FixtureAttribute<AnalogPath> analogPath{registry, attributeId::kAnalogPath, "0",
                                            AnalogPath::kMainAnalogPath};
    OutputModeBuilder builder{
        tree, channel.outputMode, channel, *committed.analog[0], *committed.engine[0], analogPath};
};

// Works on a copy of the base and replaces just the fields that differ between the function and
// frequency-list modes; gain, offset, correction and analog path stay those of the chain.
Committed with(Committed base, bool filter, std::uint32_t path, std::uint8_t listSelect, WfmType nco) {
    base.afeFilterEnable = filter;
    base.pathSelect = path;
    base.frequencyListSelect = listSelect;
    base.ncoWfmType = nco;
    return base;
}

TEST_F(OutputModeBuilderTest, EachModeCommitsItsChainAndSwitchesTheFilterOffOnlyForAnOscillatorSine) {
    // The function mode takes its waveform from the standard-function chain and the frequency list
    // takes it from the channel. The two waveforms differ in those rows, so reading the wrong one
    // fails. With a square on the chain and a sine on the channel, the function mode keeps the
    // filter on and the frequency list switches it off.
    const struct {
        OutputMode mode;
        WfmType stdFuncWfmType;
        WfmType channelWfmType;
        Committed expected;
    } cases[] = {
        {OutputMode::kOutputFunc, WfmType::kSine, WfmType::kSquare,
         with(kFromStdFunc, false, 1, 0, WfmType::kSine)},
        {OutputMode::kOutputFunc, WfmType::kSquare, WfmType::kSine,
         with(kFromStdFunc, true, 1, 0, WfmType::kSquare)},
        {OutputMode::kOutputArb, WfmType::kSquare, WfmType::kTriangle, kFromArbWfm},
        {OutputMode::kOutputSeq, WfmType::kSine, WfmType::kSine, kFromArbWfm},
        {OutputMode::kOutputScript, WfmType::kDC, WfmType::kSine, kFromArbWfm},
        {OutputMode::kOutputFreqList, WfmType::kSquare, WfmType::kSine,
         with(kFromStdFunc, false, 0, 1, WfmType::kSine)},
        {OutputMode::kOutputFreqList, WfmType::kSine, WfmType::kTriangle,
         with(kFromStdFunc, true, 0, 1, WfmType::kTriangle)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << ", waveforms "
                     << static_cast<int>(c.stdFuncWfmType) << " and " << static_cast<int>(c.channelWfmType));
        prepareChains(c.stdFuncWfmType, c.channelWfmType);
        put(channel.outputMode, c.mode);
        tree.resolve();
        EXPECT_EQ(committedValues(), c.expected);
    }
}

TEST_F(OutputModeBuilderTest, TheGainPathFollowsTheChainsHighGainFlag) {
    prepareChains(WfmType::kSine, WfmType::kSine);
    put(channel.outputMode, OutputMode::kOutputArb);
    // Reverses the flag that prepareChains set, so a gain path tied to the chain and not to its
    // flag would be caught.
    put(channel.arbWfm.analog.useHighGainPath, false);
    tree.resolve();
    EXPECT_EQ(settings.analog[0]->gainPath, 1u);
    put(channel.outputMode, OutputMode::kOutputFunc);
    put(channel.stdFunc.analog.useHighGainPath, true);
    tree.resolve();
    EXPECT_EQ(settings.analog[0]->gainPath, 2u);
}

TEST_F(OutputModeBuilderTest, AnUnknownOutputModeIsASoftwareFaultThatWritesNothing) {
    prepareChains(WfmType::kSine, WfmType::kSine);
    put(channel.outputMode, OutputMode::kOutputArb);
    tree.resolve();
    // Leaves fresh results waiting when the bad mode arrives. A builder that copied them before
    // looking at the mode would commit offset 0x3333 where the test expects the earlier 0x1111.
    fill(channel.arbWfm.analog, false, 3, AnalogPath::kFixedLowGainAnalogPath);
    put(channel.outputMode, static_cast<OutputMode>(3));
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kErrorSoftwareFault);
    EXPECT_EQ(refusal.constant, "qxzyl::kErrorSoftwareFault");
    EXPECT_EQ(refusal.entries, R"([{"type":"comment","comment":"wrong enum!"}])");
    EXPECT_EQ(committedValues(), kFromArbWfm);
    // Still marked: the next verification fails again.
    EXPECT_EQ(resolveTree().code, qxtest::kErrorSoftwareFault);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
