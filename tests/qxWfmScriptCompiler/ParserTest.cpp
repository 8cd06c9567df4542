/*
 * Parses whole script texts and inspects the resulting tree, or the error that ended the parse.
 * The fixture holds one parser for the length of a test, so tests can also check that a failed
 * text does not disturb the next. Successful parses store their tree in the fixture and hand out
 * references into it, and nodes are then reached by index and expected type. Rules that depend on
 * hardware limits are not applied here: a repeat count of zero, for instance, parses. Nesting
 * depth is the exception, since it is refused during parsing.
 */
#include "qxWfmScriptCompiler/Parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/qxWfmScriptCompiler/CompilerSettingsFixture.h"
#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"

namespace qxwfmscriptcompiler {
namespace {

class ParserTest : public ::testing::Test {
protected:
    // The returned reference points into the tree owned by the fixture. The next call replaces
    // that tree, so results of an earlier call must not be used after it.
    const ProcedureCollection& parse(const std::string& text) {
        tree = parser->parse(text);
        return dynamic_cast<const ProcedureCollection&>(*tree);
    }
    // Drops the tree if the parse succeeds, and leaves the one stored by the other helper
    // untouched.
    qxtest::ErrorSummary errorOf(const std::string& text) {
        return qxtest::summaryOfError([&] { parser->parse(text); });
    }
    // Both steps throw on a mismatch: at() for a missing instruction, the reference cast for a
    // node of another type. A wrong tree therefore fails the test instead of being misread.
    template <class Node>
    static const Node& nodeAt(const InstructionContainer& container, std::size_t index) {
        return dynamic_cast<const Node&>(*container.instructions.at(index));
    }

    // Declared before the parser, which is created from it.
    ScriptCompilerSettings settings = qxtest::engineCompilerSettings();
    std::unique_ptr<ParserInterface> parser = ParserFactory::create(settings);
    std::unique_ptr<iParseTree> tree;
};

TEST_F(ParserTest, EveryInstructionBuildsItsNode) {
    const auto& scripts = parse(
        "SCRIPT MyScript\n"
        "  Generate Wave subset(8, 16) marker1(0, 4) MARKER0(8)\n"
        "  clear ScriptTrigger1 starttrigger\n"
        "  repeat until ScriptTrigger2\n"
        "    wait 64 Marker3(16)\n"
        "  end repeat\n"
        "  repeat forever wait until StartTrigger end repeat\n"
        "  repeat 0 generate b end repeat\n"
        "end script");
    ASSERT_EQ(scripts.procedures.size(), 1u);
    const NamedProcedure& script = *scripts.procedures[0];
    EXPECT_EQ(script.name, "MyScript");
    EXPECT_EQ(script.line, 1);
    ASSERT_EQ(script.instructions.size(), 5u);

    const auto& generate = nodeAt<GenerateInstruction>(script, 0);
    EXPECT_EQ(generate.kind, kGenerateKeyword);
    EXPECT_EQ(generate.waveformName, "Wave");
    // Line and column are those of the keyword "Generate", after two blanks on the second line.
    // The subset and each marker carry their own column, 17 and 31 here.
    EXPECT_EQ((std::vector{generate.line, generate.column}), (std::vector{2, 3}));
    ASSERT_TRUE(generate.subset);
    EXPECT_EQ((std::vector{generate.subset->startOffset, generate.subset->length, generate.subset->column}),
              (std::vector{8, 16, 17}));
    ASSERT_EQ(generate.markers.size(), 2u);
    EXPECT_EQ(generate.markers[0]->markerIndex, 1);
    EXPECT_EQ(generate.markers[0]->positions, (std::vector{0, 4}));
    EXPECT_EQ(generate.markers[0]->column, 31);
    EXPECT_EQ(generate.markers[1]->markerIndex, 0);

    // Indexes keep the order in which the script names the triggers; StartTrigger has index 7.
    EXPECT_EQ(nodeAt<ClearInstruction>(script, 1).triggerIndexes, (std::vector{1, 7}));

    const auto& untilLoop = nodeAt<RepeatInstruction>(script, 2);
    EXPECT_EQ((std::vector{untilLoop.mode, untilLoop.triggerIndex, untilLoop.line}), (std::vector{3, 2, 4}));
    const auto& wait = nodeAt<WaitInstruction>(untilLoop, 0);
    EXPECT_EQ((std::vector{wait.untilTrigger, wait.sampleCount}), (std::vector{0, 64}));
    EXPECT_EQ(wait.markers.at(0)->markerIndex, 3);

    const auto& foreverLoop = nodeAt<RepeatInstruction>(script, 3);
    EXPECT_EQ(foreverLoop.mode, RepeatInstruction::kForever);
    const auto& waitUntil = nodeAt<WaitInstruction>(foreverLoop, 0);
    EXPECT_EQ((std::vector{waitUntil.untilTrigger, waitUntil.triggerIndex}), (std::vector{1, 7}));

    const auto& counted = nodeAt<RepeatInstruction>(script, 4);
    // Mode 1 is the counted loop. A count of 0 reaches the tree unchanged and is refused only in
    // translation.
    EXPECT_EQ((std::vector{counted.mode, counted.count}), (std::vector{1, 0}));
}

TEST_F(ParserTest, KeywordsServeAsNamesAndKeepTheirCase) {
    // Where a name is due, a keyword is taken as the name: "End" does not close the script and
    // "REPEAT" opens no loop.
    const auto& scripts = parse("script End generate REPEAT end script");
    EXPECT_EQ(scripts.procedures[0]->name, "End");
    EXPECT_EQ(nodeAt<GenerateInstruction>(*scripts.procedures[0], 0).waveformName, "REPEAT");
}

TEST_F(ParserTest, FurtherScriptsAreParsedAndTrailingTextIsIgnored) {
    // After "end script" only another "script" continues the parse. The word "tail" stops it, so
    // the unbalanced text behind it is never judged.
    const auto& scripts = parse("script a generate x end script script b generate y end script tail ( 5 ,");
    ASSERT_EQ(scripts.procedures.size(), 2u);
    EXPECT_EQ(scripts.procedures[1]->name, "b");
    // The token after the last script is still read.
    EXPECT_EQ(errorOf("script a generate x end script x_y").code, static_cast<std::int32_t>(0xBFFA82C7));
}

TEST_F(ParserTest, GrammarErrorsNameTheFaultyToken) {
    const std::string triggers =
        "ScriptTrigger0, ScriptTrigger1, ScriptTrigger2, ScriptTrigger3, StartTrigger";
    // An empty text gives no entries, while one holding just a comment is reported at the place
    // where it ends. "12ab" carries the lexer's InvalidIdentifier key, but a token of the wrong
    // kind carries BadValue. As the first instruction "else" is answered with the list of
    // instructions, because one is required; after an instruction it is answered with "end".
    // "stream" gets the list of instructions even there. Once "end" is read inside a loop only
    // "repeat" may follow, so the error names "script".
    const struct {
        std::string text;
        std::uint32_t code;
        std::string entries;
    } cases[] = {
        {"", 0xBFFA82C0, ""},
        {"  // only a comment\n", 0xBFFA82C0,
         "LineNumber=2; PositionInLine=1; BadValue=; PossibleKeywords=script"},
        {"script 123 generate a end script", 0xBFFA82C1, "LineNumber=1; PositionInLine=8; BadValue=123"},
        {"script s generate ( end script", 0xBFFA82C1, "LineNumber=1; PositionInLine=19; BadValue=("},
        {"script s generate a marker0(0) subset(0, 4) end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=32; BadValue=subset; PossibleKeywords=end"},
        {"script s clear ScriptTrigger0, ScriptTrigger1 generate a end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=30; BadValue=,; PossibleKeywords=end"},
        {"script s wait x1 end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=15; BadValue=x1; PossibleKeywords=1,2,... , until"},
        {"script s wait 12ab end script", 0xBFFA82C1,
         "LineNumber=1; PositionInLine=15; InvalidIdentifier=12ab"},
        {"script s repeat x generate a end repeat end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=17; BadValue=x; PossibleKeywords=1,2,3..., forever"},
        {"script s wait until Marker0 end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=21; BadValue=Marker0; PossibleKeywords=" + triggers},
        {"script s if end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=10; BadValue=if; PossibleKeywords=generate, wait, repeat, clear"},
        {"script s generate a stream end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=21; BadValue=stream; PossibleKeywords=generate, wait, repeat, clear"},
        {"script s else end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=10; BadValue=else; PossibleKeywords=generate, wait, repeat, clear"},
        {"script s generate a else end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=21; BadValue=else; PossibleKeywords=end"},
        {"script s generate a subset(x, 4) end script", 0xBFFA82C2,
         "LineNumber=1; PositionInLine=28; BadValue=x"},
        {"script s generate a subset(0 4) end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=30; BadValue=4; PossibleKeywords=,"},
        {"script s generate a marker0(0,) end script", 0xBFFA82C2,
         "LineNumber=1; PositionInLine=31; BadValue=)"},
        {"script s repeat 2 generate a end script", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=34; BadValue=script; PossibleKeywords=repeat"},
        {"script s generate a end", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=24; BadValue=; PossibleKeywords=script"},
        {"generate a", 0xBFFA82C0,
         "LineNumber=1; PositionInLine=1; BadValue=generate; PossibleKeywords=script"},
    };
    for (const auto& c : cases) {
        qxtest::expectError(errorOf(c.text), c.code, c.entries, c.text);
    }
    // The table compares numeric codes, so the symbolic name of the error is checked once here.
    EXPECT_EQ(errorOf("").constant, "qxwfmscriptcompiler_errors::kErrorKeywordExpectedInScript");
}

TEST_F(ParserTest, AFailedTextLeavesNothingForTheNext) {
    // Fails with a repeat still open. Depth left over from it would count against the next text.
    errorOf("script s repeat 1 repeat 1 repeat 1 generate a");
    EXPECT_EQ(parse("script t generate b end script").procedures[0]->name, "t");
}

// Thousands of nested repeats are refused before the parser recurses deeply. The repeat named is the
// one translation refuses: the second level, or the third inside a script-long "repeat forever".
TEST_F(ParserTest, DeeplyNestedRepeatsAreRefusedAtTheRepeatThatGoesTooDeep) {
    // Builds one outer loop, 20000 inner ones and a single instruction, with no "end" at all. The
    // refusal must therefore come while the loops are opening, before a missing "end" could be
    // noticed.
    const auto nested = [](const std::string& outer, const std::string& inner) {
        std::string text = outer + "\n";
        for (int i = 0; i < 20000; ++i)
            text += inner + "\n";
        return text + "generate a\n";
    };
    const struct {
        std::string text;
        const char* entries;
    } cases[] = {
        {"script s\n" + nested("repeat 2", "repeat 2"), "LineNumber=3; PositionInLine=1"},
        {"script s\n" + nested("repeat forever", "  repeat forever"), "LineNumber=4; PositionInLine=3"},
        {"script s generate a\n" + nested("repeat forever", "repeat until StartTrigger"),
         "LineNumber=3; PositionInLine=1"},
    };
    for (const auto& c : cases) {
        const auto error = errorOf(c.text);
        EXPECT_EQ(static_cast<std::uint32_t>(error.code), 0xBFFA82C8u);
        EXPECT_EQ(error.constant, "qxwfmscriptcompiler_errors::kErrorRepeatLoopNestingTooDeepInScript");
        EXPECT_EQ(error.entries, c.entries);
    }
}

}  // namespace
}  // namespace qxwfmscriptcompiler
