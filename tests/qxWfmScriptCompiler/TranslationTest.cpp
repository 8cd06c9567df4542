/*
 * Runs script bodies through parser and sequence generator and compares the resulting loop
 * segments, written as compact strings. The fixture wires the translation stages together once,
 * over shared settings and nesting policies, and reuses them for each compile within a test. State
 * left behind by a failed script would therefore show in the next one, which one test checks on
 * purpose. Other tests cover how loops are cut into segments, which scripts the hardware rules
 * refuse, and how marker and trigger indexes become masks and codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxWfmScriptCompiler/FetchInstructionTranslator.h"
#include "qxWfmScriptCompiler/InstructionContainerNestingPolicies.h"
#include "qxWfmScriptCompiler/InstructionContainerTranslator.h"
#include "qxWfmScriptCompiler/InstructionTranslator.h"
#include "qxWfmScriptCompiler/InstructionValidator.h"
#include "qxWfmScriptCompiler/Parser.h"
#include "qxWfmScriptCompiler/SequenceGenerator.h"
#include "tests/qxWfmScriptCompiler/CompilerSettingsFixture.h"
#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"

namespace qxwfmscriptcompiler {
namespace {

// Alignment quantum 8 and minimum wait 16, as in the worked example.
class TranslationTest : public ::testing::Test {
protected:
    // The tree is held until generation has finished; each script of the text gives one record.
    std::vector<ProcedureRecord> compile(const std::string& text) {
        const auto tree = parser->parse(text);
        std::vector<ProcedureRecord> records;
        generator.generate(*tree, records);
        return records;
    }
    ProcedureRecord compileBody(const std::string& body) {
        return compile("script s\n" + body + "\nend script").at(0);
    }
    qxtest::ErrorSummary errorOf(const std::string& body) {
        return qxtest::summaryOfError([&] { compileBody(body); });
    }
    // Trigger code and clear mask are left out when zero, and each marker entry reads
    // "@position:mask". A length of -1 stands for a generate without a subset.
    static std::string describe(const FetchItem& item) {
        std::string text = (item.isWait ? "wait" : item.waveformName) + " " +
                           std::to_string(item.startOffset) + "+" + std::to_string(item.length);
        if (item.triggerCode)
            text += " code " + std::to_string(item.triggerCode);
        if (item.clearTriggerMask)
            text += " clear " + std::to_string(item.clearTriggerMask);
        for (const MarkerEntry& marker : item.markers)
            text += " @" + std::to_string(marker.position) + ":" + std::to_string(marker.markerMask);
        return text;
    }
    // "mode,count,until,clear[items|...]" per segment.
    static std::vector<std::string> describe(const ProcedureRecord& record) {
        std::vector<std::string> segments;
        for (const LoopSegment& segment : record.segments) {
            std::string text = std::to_string(segment.loopMode) + "," + std::to_string(segment.loopCount) +
                               "," + std::to_string(segment.untilTriggerCode) + "," +
                               std::to_string(segment.clearMaskBeforeLoop) + "[";
            // Comparing addresses finds the last item, which gets no separator even if an equal
            // item came before it.
            for (const FetchItem& item : segment.items)
                text += describe(item) + (&item == &segment.items.back() ? "" : "|");
            segments.push_back(text + "]");
        }
        return segments;
    }

    // The order of these members matters: each stage is constructed from members declared above
    // it.
    ScriptCompilerSettings settings = qxtest::engineCompilerSettings(8, 16);
    std::unique_ptr<ParserInterface> parser = ParserFactory::create(settings);
    InstructionContainerNestingPolicies policies;
    InstructionValidator validator{settings};
    FetchInstructionTranslator fetchTranslator{validator};
    InstructionTranslator instructionTranslator{settings, policies, fetchTranslator, validator};
    InstructionContainerTranslator containerTranslator{policies, instructionTranslator, validator};
    SequenceGenerator generator{policies, containerTranslator, validator};
};

TEST_F(TranslationTest, WorkedExampleGivesThreeSegments) {
    // The clear ahead of the loop moves into the loop's segment, as mask 4 for ScriptTrigger1.
    // Marker0 and Marker1 meet at sample 8, so their bits join: 1 + 2 = 3. Waiting for a trigger
    // takes the minimum wait of 16 samples as its length, and ScriptTrigger0 has code 2.
    const ProcedureRecord record = compileBody(
        "generate A\n"
        "clear ScriptTrigger1\n"
        "repeat 3 generate B subset (64, 128) Marker0 (0, 8) Marker1 (8) end repeat\n"
        "wait until ScriptTrigger0\n"
        "generate C");
    EXPECT_EQ(record.name, "s");
    EXPECT_FALSE(record.loopsForever);
    EXPECT_EQ(describe(record), (std::vector<std::string>{
                                    "0,1,0,0[A 0+-1]",
                                    "0,3,0,4[B 64+128 @0:1 @8:3]",
                                    "0,1,0,0[wait 0+16 code 2|C 0+-1]",
                                }));
}

TEST_F(TranslationTest, SegmentsFollowTheLoops) {
    // A "repeat forever" around the whole script sets the record's flag and leaves its body as
    // ordinary segments; one that follows other instructions becomes a segment of mode 1. Clears
    // before a loop combine, 1 + 16 = 17, while a clear inside it stays with its item as 2. A
    // clear after the last item of a script adds nothing to the result. Marker3 names sample 24
    // twice, yet that gives one entry, whose mask 4 + 8 = 12 also holds Marker2.
    const struct {
        const char* body;
        bool loopsForever;
        std::vector<std::string> segments;
    } cases[] = {
        {"repeat forever generate a repeat 2 generate b end repeat generate c end repeat",
         true,
         {"0,1,0,0[a 0+-1]", "0,2,0,0[b 0+-1]", "0,1,0,0[c 0+-1]"}},
        {"repeat until StartTrigger generate a end repeat repeat forever wait 16 end repeat",
         false,
         {"2,1,1,0[a 0+-1]", "1,1,0,0[wait 0+16]"}},
        {"clear StartTrigger ScriptTrigger3 repeat 2 clear ScriptTrigger0 generate a end repeat generate b",
         false,
         {"0,2,0,17[a 0+-1 clear 2]", "0,1,0,0[b 0+-1]"}},
        {"clear StartTrigger generate a clear ScriptTrigger2", false, {"0,1,0,0[a 0+-1 clear 1]"}},
        {"wait until StartTrigger wait 32 Marker2 (0, 24) Marker3 (24, 24) generate a",
         false,
         {"0,1,0,0[wait 0+16 code 1|wait 0+32 @0:4 @24:12|a 0+-1]"}},
    };
    for (const auto& c : cases) {
        const ProcedureRecord record = compileBody(c.body);
        EXPECT_EQ(record.loopsForever, c.loopsForever) << c.body;
        EXPECT_EQ(describe(record), c.segments) << c.body;
    }
}

// Clears and waits for a trigger do not fill a loop, and clears alone do not fill a script. A
// clear that ends a loop is refused, unlike one that ends a script. In subset (4, 12) both numbers
// miss the quantum of 8 and the length is the one reported. Among misaligned markers the lowest
// position is named, 4 and not the 12 written first. "wait 8" is aligned but below the minimum of
// 16; "wait 20" is long enough but not a multiple of 8. A marker position equal to the length is
// already outside.
TEST_F(TranslationTest, RulesOfTheHardwareAreChecked) {
    const struct {
        const char* body;
        std::uint32_t code;
        const char* entries;
    } cases[] = {
        {"repeat forever generate a repeat 2 generate b end repeat end repeat generate c", 0xBFFA82C8,
         "LineNumber=2; PositionInLine=27"},
        {"repeat 2 generate a end repeat\nrepeat 0 generate b end repeat", 0xBFFA82C5,
         "LineNumber=3; PositionInLine=1"},
        {"generate a repeat 2 clear StartTrigger wait until StartTrigger end repeat", 0xBFFA82CB,
         "LineNumber=2; PositionInLine=12"},
        {"repeat forever wait until StartTrigger end repeat", 0xBFFA82CB, "LineNumber=2; PositionInLine=1"},
        {"clear StartTrigger", 0xBFFA82CB, "LineNumber=1; PositionInLine=1"},
        {"repeat 2 generate a clear StartTrigger end repeat", 0xBFFA82CD, "LineNumber=2; PositionInLine=21"},
        {"repeat forever generate a clear StartTrigger end repeat", 0xBFFA82CD,
         "LineNumber=2; PositionInLine=27"},
        {"generate a subset (0, 0)", 0xBFFA82C4, "LineNumber=2; PositionInLine=1"},
        {"generate a subset (4, 12)", 0xBFFA82D0,
         "LineNumber=2; PositionInLine=1; SubsetLength=12; AlignmentQuantum=8"},
        {"generate a subset (4, 16)", 0xBFFA82D1,
         "LineNumber=2; PositionInLine=1; SubsetStartOffset=4; AlignmentQuantum=8"},
        {"generate a subset (0, 16) Marker0 (16)", 0xBFFA82C9, "LineNumber=2; PositionInLine=1"},
        {"generate a Marker0 (12, 8) Marker1 (4)", 0xBFFA82CF,
         "LineNumber=2; PositionInLine=1; MarkerPosition=4; AlignmentQuantum=8"},
        {"wait 8", 0xBFFA82D3,
         "LineNumber=2; PositionInLine=1; NumberOfSamplesToWait=8; ValMustBeGreaterThanOrEqualTo=16"},
        {"wait 20", 0xBFFA82D2,
         "LineNumber=2; PositionInLine=1; NumberOfSamplesToWait=20; AlignmentQuantum=8"},
        {"wait 16 Marker0 (16)", 0xBFFA82C9, "LineNumber=2; PositionInLine=1"},
        {"wait until StartTrigger Marker0 (0) generate a", 0xBFFA82CE, "LineNumber=2; PositionInLine=1"},
    };
    for (const auto& c : cases) {
        qxtest::expectError(errorOf(c.body), c.code, c.entries, c.body);
    }
    EXPECT_EQ(errorOf("wait 8").constant,
              "qxwfmscriptcompiler_errors::kErrorNumSampsToWaitNotGreaterThanMinWaitLengthInScript");
}

TEST_F(TranslationTest, AnErrorInOneScriptLeavesNothingForTheNext) {
    // Fails inside a loop, after clears have been read. Neither the open loop nor those clears may
    // appear in the next record.
    errorOf("repeat 2 clear StartTrigger generate a clear ScriptTrigger0 end repeat");
    EXPECT_EQ(describe(compileBody("generate a")), (std::vector<std::string>{"0,1,0,0[a 0+-1]"}));
    // The second script must start afresh too, with its own segment and nothing from the first.
    const auto records =
        compile("script a generate x end script script b repeat 2 generate y end repeat end script");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].name, "b");
    EXPECT_EQ(describe(records[1]), (std::vector<std::string>{"0,2,0,0[y 0+-1]"}));
}

TEST_F(TranslationTest, IndexesOutsideTheMaskWidthAreSoftwareFaults) {
    // The names are added after the translators were built, so this relies on their reading the
    // fixture's settings at compile time.
    settings.markerNames.emplace("Marker8", 8);
    settings.triggerNames.emplace("Trigger5", 5);
    settings.triggerNames.emplace("Trigger9", 9);
    // Index 5 becomes code 7, and the clear mask sets bit 6, one below the code: 0x40.
    EXPECT_EQ(compileBody("wait until Trigger5 generate a").segments[0].items[0].triggerCode, 7);
    EXPECT_EQ(compileBody("clear Trigger5 generate a").segments[0].items[0].clearTriggerMask, 0x40);
    // Marker8 would need a ninth bit in the marker mask. Such an index comes from the settings
    // rather than the script text, and the code expected here differs from those of script errors.
    for (const char* body :
         {"generate a Marker8 (0)", "clear Trigger9 generate a", "wait until Trigger9 generate a"})
        EXPECT_EQ(static_cast<std::uint32_t>(errorOf(body).code), 0xBFFA9178u) << body;
}

}  // namespace
}  // namespace qxwfmscriptcompiler
