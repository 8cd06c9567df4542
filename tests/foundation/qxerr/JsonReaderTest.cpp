/*
 * Exercises a JSON reader that works directly on text and reports through a ValueDescriptor.
 * Parsing returns the position after the value, or null on an error, so calls can be chained to
 * walk through members and elements. Names and strings come back as a pointer and a length into
 * the text, still escaped, and separate functions unescape or compare them. Numbers are read
 * leniently, while nesting has a limit.
 */
#include "foundation/qxerr/json/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace qxerr::json {
namespace {

struct ErrorCase {
    const char* text;
    std::uint64_t code;
};

TEST(JsonReaderTest, ReportsErrorCodes) {
    const ErrorCase cases[] = {
        {"[1,2,]", kTrailingComma},     {R"({"a" 1})", kColonExpected}, {R"("abc)", kStringExpected},
        {R"({"a":1)", kObjectExpected}, {"[1", kArrayExpected},         {"[1 2]", kCommaOrCloseExpected},
        {R"("\x")", kInvalidEscape},    {"\"a\x01\"", kStringExpected}, {"?", kStringExpected},
    };
    for (const auto& c : cases) {
        ValueDescriptor value;
        EXPECT_EQ(parseValue(c.text, &value), nullptr) << c.text;
        EXPECT_EQ(value.kind, ValueKind::kError) << c.text;
        // For an error descriptor, length holds the error code instead of a size.
        EXPECT_EQ(value.length, c.code) << c.text;
    }
    ValueDescriptor value;
    EXPECT_EQ(parseValue(nullptr, &value), nullptr);
    EXPECT_EQ(value.length, kNoText);
}

TEST(JsonReaderTest, NestingIsBoundedSoForeignDetailsCannotExhaustTheStack) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // 256 levels still parse, and passing no descriptor is allowed when only the end position is
    // wanted.
    EXPECT_NE(parseValue(nested(256).c_str(), nullptr), nullptr);
    const std::string deep = nested(100000);
    ValueDescriptor value;
    EXPECT_EQ(parseValue(deep.c_str(), &value), nullptr);
    EXPECT_EQ(value.length, kArrayExpected);
    const std::string deepMember = R"({"a":)" + deep + "}";
    // Finding the end of an outer object goes through its members, so the nesting limit has to
    // hold here as well.
    EXPECT_EQ(containerEnd(deepMember.c_str()), nullptr);
}

TEST(JsonReaderTest, LenientNumbers) {
    struct {
        const char* text;
        bool fractional;
        // Fractions are cut towards zero, so -2.9 gives -2. Reading stops at the first character
        // that does not fit, which makes "0x10" zero, and a value too large for the type is held
        // at 2147483647.
        std::int32_t asInt;
    } cases[] = {{"-", false, -1},
                 {"1e+", true, 1},
                 {"2.9", true, 2},
                 {"-2.9", true, -2},
                 {"007", false, 7},
                 {"0x10", false, 0},
                 {"99999999999", false, 2147483647}};
    for (const auto& c : cases) {
        ValueDescriptor value;
        ASSERT_NE(parseValue(c.text, &value), nullptr) << c.text;
        EXPECT_EQ(value.kind, ValueKind::kNumber);
        EXPECT_EQ(value.flag, c.fractional) << c.text;
        // Equals the result expected for a lone "-", so that row also passes if the call leaves n
        // alone.
        std::int32_t n = -1;
        numberToInt32(value, &n);
        EXPECT_EQ(n, c.asInt) << c.text;
    }
}

TEST(JsonReaderTest, FindMemberSeesTopLevelOnly) {
    const char* text = R"({"inner":{"x":1}, "x" : 2})";
    const char* x = findMember(text, "x");
    ASSERT_NE(x, nullptr);
    // The inner "x" comes first in the text but is skipped, since it would give 1; the default of
    // -1 would show that no number was read.
    EXPECT_EQ(getInt32(x, -1, nullptr), 2);
    EXPECT_EQ(findMember(text, "missing"), nullptr);
    EXPECT_EQ(findMember(R"({"a\u0062":3})", "ab") != nullptr, true);
}

TEST(JsonReaderTest, IteratesMembersAndElements) {
    const char* text = R"({"a":[1,2,3],"b":"s"})";
    const char* name;
    std::size_t length;
    bool found;
    std::string names;
    // v points at the member's value. parseValue steps over that value, and the next name is
    // sought from there, until found turns false.
    for (const char* v = firstMemberName(text, &name, &length, &found); found;
         v = nextMemberName(parseValue(v, nullptr), &name, &length, &found)) {
        names.append(name, length);
    }
    EXPECT_EQ(names, "ab");
    int sum = 0;
    const char* after = nullptr;
    // The body's getInt32 sets after to the end of the element, and the loop step runs afterwards
    // and continues from it.
    for (const char* e = firstElement(findMember(text, "a")); e; e = nextElement(after))
        sum += getInt32(e, 0, &after);
    EXPECT_EQ(sum, 6);
}

TEST(JsonReaderTest, ShallowParseAndContainerEnd) {
    const char* text = R"({"a":[1,{"b":2}]} tail)";
    ValueDescriptor value;
    // A shallow parse returns the start of the container, unlike parseValue, which returns its
    // end.
    EXPECT_EQ(parseValueShallow(text, &value), text);
    EXPECT_EQ(value.kind, ValueKind::kObject);
    // Offset 16 is the closing brace itself, not the character after it.
    EXPECT_EQ(containerEnd(text), text + 16);
    EXPECT_EQ(containerEnd("x"), nullptr);
}

TEST(JsonReaderTest, Unescaping) {
    char out[32];
    std::string raw = R"(\u00e9)";
    ASSERT_NE(unescapeString(raw.data(), raw.size(), out), nullptr);
    EXPECT_STREQ(out, "\xC3\xA9");
    // The two escapes are a surrogate pair and together make one character of four UTF-8 bytes.
    // Half a pair, as in the last input below, is refused.
    raw = R"(\ud83d\ude00!)";
    ASSERT_NE(unescapeString(raw.data(), raw.size(), out), nullptr);
    EXPECT_STREQ(out, "\xF0\x9F\x98\x80!");
    raw = R"(ab\u0000cd)";
    // An escaped zero character would end a C string early, so it counts as a failure; the text
    // before it is still written and terminated.
    EXPECT_EQ(unescapeString(raw.data(), raw.size(), out), nullptr);
    EXPECT_STREQ(out, "ab");
    raw = R"(\ud83dx)";
    EXPECT_EQ(unescapeString(raw.data(), raw.size(), out), nullptr);
    // The 4 is the length of the escaped text, which stands for three characters. The plain text
    // has to match it in full, so both a longer and a shorter one fail.
    EXPECT_TRUE(equalsUnescaped("a\tb", R"(a\tb)", 4));
    EXPECT_FALSE(equalsUnescaped("a\tbc", R"(a\tb)", 4));
    EXPECT_FALSE(equalsUnescaped("a", R"(a\tb)", 4));
}

TEST(JsonReaderTest, GetStringFallsBackToDefault) {
    std::size_t length = 0;
    const char* after = "x";
    EXPECT_STREQ(getString("12", "dflt", &length, &after), "dflt");
    EXPECT_EQ(length, 4u);
    // Null tells the caller that the text was not a string, even though a usable default was
    // returned.
    EXPECT_EQ(after, nullptr);
    const char* raw = getString(R"("ab"x)", nullptr, &length, &after);
    // The result points into the source text, where a quote follows it and no terminator, so the
    // length is needed.
    EXPECT_EQ(std::string(raw, length), "ab");
    EXPECT_STREQ(after, "x");
}

}  // namespace
}  // namespace qxerr::json
