/*
 * Compiles short script texts and compares the resulting instructions, lengths and errors with
 * exact values. The text is first compiled into scripts without looking at waveforms; translation
 * then looks the names up in the fixture's waveform table and produces the instruction words.
 * Tests therefore add their waveforms before they call entryOf, which runs both steps. The cutting
 * of a waveform at its markers is also tested directly, through cutAtMarkers.
 */
#include "qxWfmScriptCompiler/script/ScriptProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxWfmScriptCompiler/script/FetchPieces.h"
#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"
#include "tests/qxWfmScriptCompiler/script/ScriptProcessorFixture.h"

namespace qxwgen {
namespace {

using Words = nSequenceInstruction::SequenceInstructionWords;

class ScriptProcessorTest : public ::testing::Test, protected qxtest::ScriptProcessorFixture {
protected:
    // Wraps the body in a script named s and runs both compilation and translation, so an error of
    // either step is caught here.
    qxtest::ErrorSummary errorOf(const std::string& body) {
        return qxtest::summaryOfError([&] { entryOf("script s " + body + " end script"); });
    }
};

TEST_F(ScriptProcessorTest, OneGenerateGivesFiveInstructions) {
    // 64 samples at 16 per memory word make the 4 words of the fetch. The expected total of 6 adds
    // one word for the script start and one for its end; the loop instructions add none.
    addWaveform("wave", 64);
    const ScriptEntry entry = entryOf("script s generate wave end script");
    EXPECT_EQ(entry.instructions,
              (std::vector<Words>{
                  {0, 0, 0x010000C0, 0x10000001},  // script start: idle until the start trigger
                  {1, 2, 0x27, 0x20000000},        // loop start: count 1, body at 2
                  {0, 3, 0, 0x10000000},           // fetch of 4 words
                  {1, 2, 0x27, 0x30000000},        // loop end
                  {0, 0, 0x000000C0, 0x50000003},  // script end
              }));
    EXPECT_EQ(entry.totalWords, 6u);
    EXPECT_EQ(entry.finiteLength, 6u);
    EXPECT_FALSE(entry.hasIndefiniteLoop);
    EXPECT_FALSE(entry.repeatsForever);

    // The loop body counts once per pass: 3 passes of 4 words plus 2 give 14. The repeat count
    // replaces the 1 in the first word of the loop start.
    const ScriptEntry repeated = entryOf("script s repeat 3 generate wave end repeat end script");
    EXPECT_EQ(repeated.totalWords, 14u);
    EXPECT_EQ(repeated.finiteLength, 14u);
    EXPECT_EQ(repeated.instructions[1].word0, 3u);
}

TEST_F(ScriptProcessorTest, LoopsThatDoNotEndHaveNoFiniteLength) {
    addWaveform("wave", 64);
    const ScriptEntry whole = entryOf("script s repeat forever generate wave end repeat end script");
    EXPECT_EQ(whole.instructions.back(), (Words{1, 0, 0, 0x40000000}));
    EXPECT_TRUE(whole.repeatsForever);
    EXPECT_FALSE(whole.hasIndefiniteLoop);
    // The largest 32-bit value stands for a length that is not finite, so it must not be used in
    // sums.
    EXPECT_EQ(whole.finiteLength, 0xFFFFFFFFu);
    // One pass of 4 words plus the script start; a script that repeats forever has no script end
    // to count.
    EXPECT_EQ(whole.totalWords, 5u);

    const ScriptEntry partial =
        entryOf("script s generate wave repeat until ScriptTrigger0 generate wave end repeat end script");
    EXPECT_EQ(partial.instructions.back().word3, 0x50000003u);
    EXPECT_TRUE(partial.hasIndefiniteLoop);
    EXPECT_FALSE(partial.repeatsForever);
    EXPECT_EQ(partial.finiteLength, 0xFFFFFFFFu);
    EXPECT_EQ(partial.instructions[4].word2, 0x11u);  // until trigger code 2, body at position 5
    EXPECT_EQ(partial.instructions[4].word1, 5u);
}

TEST_F(ScriptProcessorTest, EntriesAreCheckedAgainstTheirWaveforms) {
    addWaveform("w100", 100);
    EXPECT_NO_THROW(entryOf("script s generate w100 subset(0, 100) end script"));
    // The cases sit on the edges of each check. A subset starting at 100, the waveform's length,
    // passes the check of its start and fails on start plus length, while 104 already fails on the
    // start. The five markers also hold a pair only 2 samples apart, yet their number is reported
    // first. W100 finds w100, so names match in any case.
    const struct {
        const char* body;
        std::uint32_t code;
        const char* entries;
    } cases[] = {
        {"generate w100 subset(100, 4)", 0xBFFA829A,
         "SubsetStartOffset=100; SubsetLength=4; WaveformName=w100; WaveformLength=100"},
        {"generate w100 subset(104, 4)", 0xBFFA829B,
         "StartOffset=104; WaveformName=w100; WaveformLength=100"},
        {"generate w100 subset(0, 101)", 0xBFFA8298,
         "SubsetLength=101; WaveformName=w100; WaveformLength=100"},
        {"generate w100 subset(0, 2)", 0xBFFA8299, "SubsetLength=2; MinSubsetLength=4"},
        {"generate W100 marker0(100)", 0xBFFA829C, "MarkerPosition=100; WaveformLength=100"},
        {"generate w100 subset(0, 16) marker0(0, 4, 8, 12) marker1(2)", 0xBFFA82AC,
         "Number of markers=5; Maximum number of markers=4"},
        {"generate w100 marker0(8) marker1(10)", 0xBFFA82AB, "MinMarkerDistFromOtherMarker=4"},
        {"generate unknown", 0xBFFA829D, "WaveformName=unknown"},
    };
    for (const auto& c : cases) {
        qxtest::expectError(errorOf(c.body), c.code, c.entries, c.body);
    }
}

TEST_F(ScriptProcessorTest, MarkersCutTheEntryIntoFetchesOfTheirOwn) {
    // The address counts bytes: 0x400 is 1024, which at 32 bytes per memory word is word 32, the
    // first word of the fetches below.
    addWaveform("wave", 100, 0x400);
    const ScriptEntry entry =
        entryOf("script s clear ScriptTrigger0 generate wave marker0(50) marker1(10) end script");
    ASSERT_EQ(entry.instructions.size(), 7u);
    // [0,10) without marker, carrying the clear mask; [10,50) and [50,100) each with its marker at 0.
    EXPECT_EQ(entry.instructions[2], (Words{32, 0, 0x00020060, 0x10000000}));
    // Pieces are fetched in whole words. Samples 10 to 49 touch words 0 to 3, and samples 50 to 99
    // touch words 3 to 6, so the next fetch starts at 32 + 3 = 35 and word 3 is read twice. The
    // second field holds the word count less one.
    EXPECT_EQ(entry.instructions[3], (Words{32, 3, 0x000002EA, 0x10000000}));
    EXPECT_EQ(entry.instructions[4], (Words{35, 3, 0x000001C2, 0x10000000}));
    EXPECT_EQ(entry.totalWords, 1u + 1u + 4u + 4u + 1u);
}

TEST(FetchPiecesTest, PiecesKeepEveryMarkerNearTheirStart) {
    using qxwfmscriptcompiler::MarkerEntry;
    const auto describe = [](const std::vector<FetchPiece>& pieces) {
        std::string text;
        for (const FetchPiece& piece : pieces) {
            text += "[" + std::to_string(piece.startOffset) + "+" + std::to_string(piece.sampleCount) +
                    (piece.markerMask ? " @" + std::to_string(piece.markerPosition) : "") +
                    (piece.startsEntry ? " first" : "") + "]";
        }
        return text;
    };
    // Both cuts leave pieces of at least 4 samples, so each marker lands at position 0 of its own
    // piece.
    EXPECT_EQ(describe(cutAtMarkers(0, 100, {{10, 1}, {50, 2}}, 4)), "[0+10 first][10+40 @0][50+50 @0]");
    // A cut at 98 would leave 2 samples, so it moves back to 96 and the marker sits at 2 in the
    // last piece.
    EXPECT_EQ(describe(cutAtMarkers(0, 100, {{98, 1}}, 4)), "[0+96 first][96+4 @2]");
    // A cut at 2 would make a first piece of 2 samples, so no cut is made.
    EXPECT_EQ(describe(cutAtMarkers(0, 100, {{2, 1}}, 4)), "[0+100 @2 first]");
    // Marker positions count from the start of the subset, not of the waveform: the marker at 4
    // gives a piece at 20 + 4 = 24.
    EXPECT_EQ(describe(cutAtMarkers(20, 16, {{0, 1}, {4, 2}, {8, 4}, {12, 8}}, 4)),
              "[20+4 @0 first][24+4 @0][28+4 @0][32+4 @0]");
}

TEST_F(ScriptProcessorTest, CompileReplacesOutOnlyOnSuccess) {
    // The list starts with an entry of its own to show that a failed compile leaves it alone.
    // Script a is valid, but the wait of 2 in b is below the minimum of 4, and not even a is
    // delivered.
    std::vector<CompiledScript> scripts(1);
    scripts[0].name = "kept";
    EXPECT_EQ(static_cast<std::uint32_t>(
                  qxtest::summaryOfError([&] {
                      processor.compile("script a generate x end script script b wait 2 end script", scripts);
                  }).code),
              0xBFFA82D3u);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].name, "kept");
    processor.compile(
        "script a generate x Marker1(0) end script script B wait until StartTrigger generate y end script",
        scripts);
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[1].name, "B");
    EXPECT_EQ(scripts[1].segments.at(0).items.at(0).triggerCode, 1);
    // Neither x nor y exists, and compiling still succeeds; the reference to a waveform stays
    // unset until translation.
    EXPECT_TRUE(scripts[0].segments.at(0).items.at(0).waveformRef.expired());
}

}  // namespace
}  // namespace qxwgen
