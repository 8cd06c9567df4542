/*
 * Feeds short script texts to one lexer and checks the tokens that come back, or the error that
 * stops it. The fixture keeps a single settings object and a lexer built on it, and its two
 * helpers both drain a text to the end. Some tests add names to those settings after the lexer
 * exists and expect the next text to be read with them. Token tests compare kind, value, spelling
 * and place, while error tests compare the code and the reported entries.
 */
#include "qxWfmScriptCompiler/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/qxWfmScriptCompiler/CompilerSettingsFixture.h"
#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"

namespace qxwfmscriptcompiler {
namespace {

class LexerTest : public ::testing::Test {
protected:
    // The end token is kept in the result, so a text of one word gives two tokens. A lexical error
    // leaves this helper as an exception.
    std::vector<Token> tokensOf(const std::string& text) {
        lexer.setText(text);
        std::vector<Token> tokens;
        do {
            tokens.push_back(lexer.nextToken());
        } while (tokens.back().kind != kEndOfText);
        return tokens;
    }
    // Reads the text to its end, so an error behind valid tokens still surfaces.
    qxtest::ErrorSummary errorOf(const std::string& text) {
        return qxtest::summaryOfError([&] { tokensOf(text); });
    }

    // Must stay above the lexer: members are initialised in declaration order, and the lexer is
    // built from these settings.
    ScriptCompilerSettings settings = qxtest::engineCompilerSettings();
    Lexer lexer{settings};
};

TEST_F(LexerTest, WordsAreClassifiedInAnyLetterCase) {
    const struct {
        const char* text;
        std::int32_t kind;
        std::int32_t value;
    } cases[] = {
        {"script", kScriptKeyword, 0},
        {"END", kEndKeyword, 0},
        {"Generate", kGenerateKeyword, 0},
        {"subSET", kSubsetKeyword, 0},
        {"repeat", kRepeatKeyword, 0},
        {"forever", kForeverKeyword, 0},
        {"until", kUntilKeyword, 0},
        {"wait", kWaitKeyword, 0},
        {"clear", kClearKeyword, 0},
        {"if", kIfKeyword, 0},
        {"else", kElseKeyword, 0},
        {"break", kBreakKeyword, 0},
        {"on", kOnKeyword, 0},
        {"Stream", kStreamKeyword, 0},
        {"marker2", kMarkerName, 2},
        {"STARTTRIGGER", kTriggerName, 7},
        {"ScriptTrigger3", kTriggerName, 3},
        {"0", kNumber, 0},
        {"2147483647", kNumber, 2147483647},
        {"007", kNumber, 7},
        {"wave1", kIdentifier, 0},
        {"a99999999999", kIdentifier, 0},
    };
    for (const auto& c : cases) {
        const auto tokens = tokensOf(c.text);
        ASSERT_EQ(tokens.size(), 2u) << c.text;
        EXPECT_EQ(tokens[0].kind, c.kind) << c.text;
        EXPECT_EQ(tokens[0].value, c.value) << c.text;
        // The token keeps the spelling of the script, not that of the name table: "STARTTRIGGER"
        // stays in capitals although it matches trigger 7.
        EXPECT_EQ(tokens[0].text, c.text);
    }
}

TEST_F(LexerTest, NameTablesAreSearchedBeforeSubsetAndStream) {
    // "Stream" is also a keyword, yet the marker table wins. "Script" below goes the other way, so
    // a table entry cannot take over that keyword.
    settings.markerNames.emplace("Stream", 5);
    EXPECT_EQ(tokensOf("stream")[0].kind, kMarkerName);
    settings.markerNames.emplace("Script", 6);
    EXPECT_EQ(tokensOf("script")[0].kind, kScriptKeyword);
}

// Names whose case folding reaches ASCII from other letters (U+017F folds to "s", U+00DF to "ss",
// U+FB01 to "fi") match words as compareIgnoringCase matches them; one that keeps a letter outside ASCII
// (the Kelvin sign) matches no word.
TEST_F(LexerTest, NamesMatchWordsAsTheirFullCaseFoldingDoes) {
    settings.markerNames.emplace("Marker\xC5\xBF", 4);
    // The literal is split because "e" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    settings.markerNames.emplace(
        "Stra\xC3\x9F"
        "e",
        5);
    settings.triggerNames.emplace("\xEF\xAC\x81nal", 6);
    settings.triggerNames.emplace("Trig\xE2\x84\xAA", 2);
    const struct {
        const char* text;
        std::int32_t kind;
        std::int32_t value;
    } cases[] = {
        {"MARKERS", kMarkerName, 4},  {"strasse", kMarkerName, 5}, {"STRASSE", kMarkerName, 5},
        {"Final", kTriggerName, 6},   {"trigK", kIdentifier, 0},   {"Strase", kIdentifier, 0},
        {"markerss", kIdentifier, 0},
    };
    for (const auto& c : cases) {
        const auto tokens = tokensOf(c.text);
        EXPECT_EQ(tokens[0].kind, c.kind) << c.text;
        EXPECT_EQ(tokens[0].value, c.value) << c.text;
    }
}

TEST_F(LexerTest, LinesAndColumnsCountBytesTabsAndLineFeeds) {
    const auto tokens = tokensOf("script a\n\tgenerate(x,y) // note\r\n  end//\n");
    const struct {
        std::int32_t kind;
        const char* text;
        std::int32_t line;
        std::int32_t column;
    } expected[] = {
        {kScriptKeyword, "script", 1, 1},
        {kIdentifier, "a", 1, 8},
        {kGenerateKeyword, "generate", 2, 2},
        {kOpenParenthesis, "(", 2, 10},
        {kIdentifier, "x", 2, 11},
        {kComma, ",", 2, 12},
        {kIdentifier, "y", 2, 13},
        {kCloseParenthesis, ")", 2, 14},
        {kEndKeyword, "end", 3, 3},
        {kEndOfText, "", 4, 1},
    };
    ASSERT_EQ(tokens.size(), std::size(expected));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].kind, expected[i].kind) << i;
        EXPECT_EQ(tokens[i].text, expected[i].text) << i;
        EXPECT_EQ(tokens[i].line, expected[i].line) << i;
        EXPECT_EQ(tokens[i].column, expected[i].column) << i;
    }
}

TEST_F(LexerTest, ManyLeadingZerosStillMakeANumber) {
    // The value decides the range, not the number of digits: 401 digits still give 5.
    const auto tokens = tokensOf(std::string(400, '0') + "5");
    EXPECT_EQ(tokens[0].kind, kNumber);
    EXPECT_EQ(tokens[0].value, 5);
}

// A character no word may hold is reported alone, but at the start of its word: "x.y" gives "." at
// position 1. After a single slash the place is that of the character which should have been the
// second slash, and at the end of the text the bad value is empty. "12ab" is a bad identifier,
// whereas the longer "1a99999999999" is reported as out of range.
TEST_F(LexerTest, LexicalErrorsNameTheirPlace) {
    const struct {
        const char* text;
        std::uint32_t code;
        const char* entries;
    } cases[] = {
        {"wait 2147483648", 0xBFFA82C2,
         "LineNumber=1; PositionInLine=6; BadValue=2147483648; MinValue=0; MaxValue=2.147484e9"},
        {"12ab", 0xBFFA82C1, "LineNumber=1; PositionInLine=1; InvalidIdentifier=12ab"},
        {"1a99999999999", 0xBFFA82C2,
         "LineNumber=1; PositionInLine=1; BadValue=1a99999999999; MinValue=0; MaxValue=2.147484e9"},
        {"generate\n  wave_1", 0xBFFA82C7, "LineNumber=2; PositionInLine=3; BadValue=_"},
        {"x.y", 0xBFFA82C7, "LineNumber=1; PositionInLine=1; BadValue=."},
        {"a / b", 0xBFFA82C0, "LineNumber=1; PositionInLine=4; BadValue= ; PossibleKeywords=/"},
        {"a /", 0xBFFA82C0, "LineNumber=1; PositionInLine=4; BadValue=; PossibleKeywords=/"},
    };
    for (const auto& c : cases) {
        qxtest::expectError(errorOf(c.text), c.code, c.entries, c.text);
    }
}

TEST_F(LexerTest, SetTextStartsOver) {
    EXPECT_EQ(errorOf("a_b").code, static_cast<std::int32_t>(0xBFFA82C7));
    const auto tokens = tokensOf("\nwait");
    EXPECT_EQ(tokens[0].line, 2);
    EXPECT_EQ(tokens[0].column, 1);
}

}  // namespace
}  // namespace qxwfmscriptcompiler
