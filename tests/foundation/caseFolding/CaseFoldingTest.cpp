#include "foundation/caseFolding/CaseFolding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using qxsstutf8::compareIgnoringCase;

struct ComparisonCase {
    std::string a;
    std::string b;
    int expected;
};

TEST(CaseFoldingTest, ComparesFoldedCodePointSequences) {
    const std::vector<ComparisonCase> cases = {
        {"abc", "ABD", -1},
        {"abc", "AB", 1},
        {"AB", "abc", -1},
        {"", "", 0},
        {"", "a", -1},
        {"PFI0", "Pfi0", 0},
        {"ScriptTrigger0", "scripttrigger0", 0},
        {"\xC3\x9F", "SS", 0},  // ß folds to two code points
        {"STRASSE",
         "stra\xC3\x9F"
         "e",
         0},
        {"stra\xC3\x9F"
         "e",
         "strasse", 0},
        {"\xC7\x85", "\xC7\x86", 0},  // U+01C5 and U+01C6 both fold to U+01C6
        {"\xC3\x84", "\xC3\xA4", 0},  // Ä ä
        {"\xEF\xAC\x83", "FFI", 0},   // ligature ffi
        {"\xEF\xAC\x83x", "ffiy", -1},
        {"\xE2\x85\xA0", "\xE2\x85\xB0", 0},  // Roman numeral one, capital and small
        {"\xE2\x92\xB6", "\xE2\x93\x90", 0},  // circled A and circled a
        {"\xEF\xBC\xA1", "\xEF\xBD\x81", 0},  // fullwidth A and a
        {"\xC4\xB0", "i\xCC\x87", 0},         // U+0130 folds to i + combining dot
        {"\xE1\xBA\x9E", "ss", 1},            // U+1E9E lies outside the folded ranges
        {"\xCE\x91", "\xCE\xB1", -1},         // Greek capital alpha keeps its case
        {"\xD0\x90", "\xD0\xB0", -1},         // Cyrillic too
        {"a\xC3\x84", "A\xC3\xA4", 0},        // ASCII prefix, then the general path
        {"Z", "a", 1},                        // 'z' after 'a' once folded
        {"[", "a", -1},                       // '[' (0x5B) stays below 'a'
        {"_", "A", -1},                       // '_' (0x5F) below 'a' but above 'A'
    };
    for (const ComparisonCase& c : cases) {
        EXPECT_EQ(compareIgnoringCase(c.a, c.b), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(compareIgnoringCase(c.b, c.a), -c.expected) << c.b << " / " << c.a;
    }
}

TEST(CaseFoldingTest, ZeroTerminatedOverloadAgrees) {
    EXPECT_EQ(compareIgnoringCase("abc", "ABD"), -1);
    EXPECT_EQ(compareIgnoringCase("Marker3", "MARKER3"), 0);
}

TEST(CaseFoldingTest, EmbeddedNulBytesAreCompared) {
    const std::string a("a\0b", 3);
    const std::string b("a\0c", 3);
    EXPECT_EQ(compareIgnoringCase(a, b), -1);
    EXPECT_EQ(compareIgnoringCase(a, std::string("A\0B", 3)), 0);
}

TEST(CaseFoldingTest, InvalidAndTruncatedBytesCompareByValueWithinTheRange) {
    // A lead byte whose sequence is cut by the end of the range is its own value.
    const std::string cut = "a\xC3";
    EXPECT_EQ(compareIgnoringCase(std::string_view(cut), std::string_view("A\xC3")), 0);
    EXPECT_EQ(compareIgnoringCase(std::string_view(cut), std::string_view("a\xC3\x84")), -1);
    // Stray continuation bytes and 0xFF are single code points.
    EXPECT_EQ(compareIgnoringCase("\x80", "\x81"), -1);
    EXPECT_EQ(compareIgnoringCase("\xFF", "\xFF"), 0);
}

TEST(CaseFoldingTest, NextCodePointDecodesEachLength) {
    const std::string text = "A\xC3\x84\xE2\x85\xA0\xF0\x9F\x98\x80";
    const auto* cursor = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = cursor + text.size();
    std::vector<char32_t> decoded;
    while (cursor < end)
        decoded.push_back(qxsstutf8::nextCodePoint(cursor, end));
    EXPECT_EQ(decoded, (std::vector<char32_t>{0x41, 0xC4, 0x2160, 0x1F600}));
}

TEST(CaseFoldingTest, FoldCaseExamples) {
    struct Case {
        char32_t codePoint;
        std::vector<char32_t> expected;
    };
    const std::vector<Case> cases = {
        {0x00C4, {0x00E4}}, {0x00DF, {0x73, 0x73}}, {0x0130, {0x69, 0x0307}}, {0xFB03, {0x66, 0x66, 0x69}},
        {0x2160, {0x2170}}, {0xFF21, {0xFF41}},     {0x0391, {0x0391}},       {0x0061, {0x0061}},
        {0x00B5, {0x03BC}}, {0x1E9B, {0x1E61}},     {0x1E9E, {0x1E9E}},       {0x0232, {0x0233}},
    };
    for (const Case& c : cases) {
        char32_t folded[qxsstutf8::kMaxFoldedLength] = {};
        const std::size_t count = qxsstutf8::foldCase(c.codePoint, folded);
        EXPECT_EQ(std::vector<char32_t>(folded, folded + count), c.expected)
            << std::hex << static_cast<std::uint32_t>(c.codePoint);
    }
}

TEST(CaseFoldingTest, LessOrdersMapsIgnoringCase) {
    std::map<std::string, int, qxsstutf8::less> names;
    names["PXI_Trig0"] = 1;
    names["pxi_trig0"] = 2;  // the same key
    names["PFI1"] = 3;
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.begin()->first, "PFI1");
    EXPECT_EQ(names.find("PXI_TRIG0")->second, 2);
    EXPECT_EQ(names.count(std::string_view("pfi1")), 1u);
}

}  // namespace
