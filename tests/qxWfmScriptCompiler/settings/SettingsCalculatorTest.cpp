/*
 * Tests how a settings request becomes the values used for generation: the priming depth in memory
 * words, and the word range and margins of a streaming waveform. Each calculation reads the
 * waveform table and the request, and fills two outputs, a copy of the request with the rounded
 * depth and the generation settings. The fixture keeps both outputs from one calculation to the
 * next, so tests can see what a later call overwrites, clears or leaves alone.
 */
#include "qxWfmScriptCompiler/settings/SettingsCalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxWfmScriptCompiler/settings/EqualsIgnoringCase.h"
#include "qxwgen/waveform/WaveformEntry.h"
#include "qxwgen/waveform/WaveformTable.h"
#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"

namespace qxwgen {
namespace {

// 16 samples of 16 bits in a 256-bit memory word, priming depth up to 517 words.
class SettingsCalculatorTest : public ::testing::Test {
protected:
    static HWTraits traits() {
        HWTraits t;
        t.samplesPerMemoryWord = 16;
        t.maximumPrimingWords = 517;
        t.sampleBits = 16;
        t.memoryWordBits = 256;
        return t;
    }
    // The margins are fixed at 100 and 40; their sum of 140 is what the streaming tests below
    // build on.
    static SettingsRequest requestFor(std::uint32_t primingSamples,
                                      const std::string& streamingWaveform = "") {
        SettingsRequest request;
        request.marginA = 100;
        request.marginB = 40;
        request.primingSamples = primingSamples;
        request.streamingWaveformName = streamingWaveform;
        return request;
    }
    void calculate(const SettingsRequest& request) {
        calculator.calculateSettings(waveforms, request, result, settings);
    }
    qxtest::ErrorSummary errorOf(const SettingsRequest& request) {
        return qxtest::summaryOfError([&] { calculate(request); });
    }

    SettingsCalculator calculator{traits()};
    WaveformTable<WaveformEntry> waveforms;
    SettingsRequest result;
    GenerationSettings settings;
};

TEST_F(SettingsCalculatorTest, PrimingDepthIsRoundedToWholeWordsAndLimited) {
    // Samples are rounded up to whole words of 16: 801 needs 51 words, which is 816 samples. A
    // limit of 0 means no limit. With a limit of 6 the words drop from 50 to 6, but the rounded
    // sample count stays at 800.
    const struct {
        std::uint32_t samples;
        std::uint32_t limit;
        std::uint32_t words;
        std::uint32_t rounded;
    } cases[] = {{800, 0, 50, 800}, {801, 0, 51, 816}, {800, 6, 6, 800}, {8272, 0, 517, 8272}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SettingsRequest request = requestFor(c.samples);
        request.primingWordLimit = c.limit;
        calculate(request);
        EXPECT_EQ(settings.primingWords, c.words) << c.samples;
        EXPECT_EQ(result.primingSamplesRounded, c.rounded) << c.samples;
        EXPECT_EQ(result.primingSamples, c.samples);
        EXPECT_EQ((std::vector<std::uint32_t>{settings.marginA, settings.marginB}),
                  (std::vector<std::uint32_t>{100, 40}));
    }
    // The largest depth is 517 words of 16 samples, 8272, so one sample more is refused and not
    // clamped.
    const auto error = errorOf(requestFor(8273));
    EXPECT_EQ(static_cast<std::uint32_t>(error.code), 0xBFFA82A5u);
    EXPECT_EQ(error.entries, "MaxValue=8272");
}

TEST_F(SettingsCalculatorTest, StreamingRegionCoversTheWaveformsWords) {
    // The reference points into the table, so the changes made through it below are seen by the
    // next calculation.
    WaveformMetaData& stream = waveforms.addWaveform("Stream", 1000);
    stream.address = 0x10000;
    calculate(requestFor(800, "stream"));
    // The waveform is found in any case, and the settings keep the spelling of the request, not
    // that of the table.
    EXPECT_EQ(settings.streamingWaveformName.view(), "stream");
    EXPECT_EQ(settings.streamingEnabled, 1);
    // The byte address 0x10000 is 65536, and 65536 / 32 bytes per word gives word 2048.
    EXPECT_EQ(settings.streamStartWord, 2048u);
    // The end is rounded down to whole words: 1000 / 16 is 62.5, so the region ends at 2048 + 62 =
    // 2110.
    EXPECT_EQ(settings.streamEndWord, 2110u);
    EXPECT_EQ(settings.streamWrittenEndWord, 2048u);
    EXPECT_EQ((std::vector<std::uint32_t>{settings.marginSum, settings.marginSum2, settings.streamConstant}),
              (std::vector<std::uint32_t>{140, 140, 20}));
    stream.writePosition = 64;
    calculate(requestFor(800, "stream"));
    EXPECT_EQ(settings.streamWrittenEndWord, 2049u);

    // The settings still hold the values of the streaming calculation, so the zeros below show
    // that they are cleared when no streaming waveform is named.
    calculate(requestFor(800));
    EXPECT_EQ(settings.streamingEnabled, 0);
    EXPECT_EQ(
        (std::vector<std::uint32_t>{settings.streamStartWord, settings.streamEndWord,
                                    settings.streamWrittenEndWord, settings.marginSum, settings.marginSum2}),
        (std::vector<std::uint32_t>(5, 0)));
}

TEST_F(SettingsCalculatorTest, StreamingWaveformMustExceedTwiceTheMargins) {
    // Twice the margins is 2 * (100 + 40) = 280, and the length must be greater than that, so 281
    // is the shortest length accepted.
    waveforms.addWaveform("short", 280);
    waveforms.addWaveform("enough", 281);
    EXPECT_NO_THROW(calculate(requestFor(800, "enough")));
    const auto error = errorOf(requestFor(800, "short"));
    EXPECT_EQ(static_cast<std::uint32_t>(error.code), 0xBFFA8299u);
    EXPECT_EQ(error.entries, "WaveformLength=280; MinWaveformLength=281");
}

TEST_F(SettingsCalculatorTest, FailuresLeaveTheSettingsAsTheyWere) {
    calculate(requestFor(800));
    // The successful calculation leaves 50 priming words, while the failing requests ask for 16
    // samples, or 1 word. A settings object that was partly written before the failure would
    // differ from this copy.
    const GenerationSettings before = settings;
    const auto tooLong = errorOf(requestFor(16, std::string(512, 'n')));
    EXPECT_EQ(static_cast<std::uint32_t>(tooLong.code), 0xBFFA9172u);
    EXPECT_EQ(tooLong.entries, "MaxLength=511");
    EXPECT_EQ(static_cast<std::uint32_t>(errorOf(requestFor(16, "missing")).code), 0xBFFA829Du);
    EXPECT_EQ(settings, before);
}

TEST_F(SettingsCalculatorTest, OnlyTheFlaggedCalculationCarriesTheFlag) {
    SettingsRequest request = requestFor(800);
    request.fullSettingsFlag = 1;
    calculate(request);
    // The plain calculation keeps the flag in the returned request but leaves it out of the
    // settings.
    EXPECT_EQ(settings.fullSettingsFlag, 0);
    EXPECT_EQ(result.fullSettingsFlag, 1);
    calculator.calculateSettingsWithFlag(waveforms, request, result, settings);
    EXPECT_EQ(settings.fullSettingsFlag, 1);
    EXPECT_EQ(result.fullSettingsFlag, 1);
    // The output request still carries the flag from above while the input does not, so the 0 in
    // the settings shows that the flag is taken from the input.
    calculator.calculateSettingsWithFlag(waveforms, requestFor(800), request, settings);
    EXPECT_EQ(settings.fullSettingsFlag, 0);
    EXPECT_EQ(request.primingSamplesRounded, 800u);
}

TEST(EqualsIgnoringCaseTest, NamesCompareInAnyCase) {
    EXPECT_TRUE(equalsIgnoringCase("Stream", "sTREAM"));
    // The sharp s, two bytes in UTF-8, equals SS, so strings of different length can match. The
    // literal is split because the letter e would otherwise be read as one more digit of the hex
    // escape.
    EXPECT_TRUE(
        equalsIgnoringCase("stra\xC3\x9F"
                           "e",
                           "STRASSE"));
    EXPECT_FALSE(equalsIgnoringCase("stream", "streams"));
    EXPECT_TRUE(equalsIgnoringCase(nullptr, ""));
}

}  // namespace
}  // namespace qxwgen
