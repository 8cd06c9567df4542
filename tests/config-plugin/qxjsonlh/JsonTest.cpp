/*
 * Pins down the JSON helpers built on cJSON: parsing, printing, lookup by name, typed reads and
 * writes, and deep comparison. Most tests parse a short text into an `OwnedNode` and hand its raw
 * pointer to the helpers, so the owner has to outlive the nodes found through it. Most failures
 * are checked by error code through `raisedCode`; numbers out of range are checked by the type of
 * the Boost exception instead.
 */
#include <cjson/cJSON.h>

#include <boost/numeric/conversion/converter_policies.hpp>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/Exception.h"
#include "tests/support/RaisedException.h"

namespace qxjsonlh {
namespace {

using qxtest::raisedCode;

TEST(JsonParse, EmptyAndBlankTextsAreInvalid) {
    // Covers no text, only white space, an object left open and a member without a value; all four
    // give the same code.
    for (const char* text : {"", " \t\n ", "{", "{\"a\":}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(raisedCode([&] { parse(text); }), kErrorInvalidJSON);
    }
    const std::string detail = qxtest::raisedBy([] { parse("   "); }).detail;
    EXPECT_NE(detail.find("\"jsonErrorsInvalidJSON\""), std::string::npos) << detail;
}

TEST(JsonPrint, IsTabIndentedWithOneMemberPerLine) {
    const OwnedNode node = parse(R"({"version":1,"devices":{}})");
    // An empty object still takes a line break before its closing brace, as cJSON prints it.
    EXPECT_EQ(print(node.get()), "{\n\t\"version\":\t1,\n\t\"devices\":\t{\n\t}\n}");
}

TEST(JsonLookup, IgnoresLetterCaseAndTakesTheFirstOfDuplicates) {
    OwnedNode node = parse(R"({"Alias":"first","ALIAS":"second","n":1})");
    EXPECT_EQ(getMemberValue<std::string>(node.get(), "alias"), "first");
    // Only the first match, `Alias`, is replaced. Deleting it afterwards uncovers `ALIAS`, whose
    // value is still "second", which shows that neither step touched the duplicate.
    replaceItemInObject(node.get(), "aLiAs", createString("replaced"));
    EXPECT_EQ(getMemberValue<std::string>(node.get(), "alias"), "replaced");
    deleteItemFromObject(node.get(), "alias");
    EXPECT_EQ(getMemberValue<std::string>(node.get(), "alias"), "second");
    EXPECT_EQ(raisedCode([&] { getObjectItem(node.get(), "missing"); }), kErrorItemNotFound);
    // Replacing never adds: a missing name raises, whereas `setObjectItem` adds the member.
    EXPECT_EQ(raisedCode([&] { replaceItemInObject(node.get(), "missing", createBool(true)); }),
              kErrorItemNotFound);
}

TEST(JsonTypes, MismatchesRaiseTheTypeError) {
    const OwnedNode node = parse(R"({"s":"x","n":1,"b":true,"a":[]})");
    EXPECT_EQ(raisedCode([&] { getMemberValue<bool>(node.get(), "s"); }), kErrorTypeMismatch);
    EXPECT_EQ(raisedCode([&] { getMemberValue<std::string>(node.get(), "n"); }), kErrorTypeMismatch);
    // Values are not converted between kinds, so `true` cannot be read as the number 1.
    EXPECT_EQ(raisedCode([&] { getMemberValue<unsigned int>(node.get(), "b"); }), kErrorTypeMismatch);
    EXPECT_EQ(raisedCode([&] { requireObject(getObjectItem(node.get(), "a")); }), kErrorTypeMismatch);
    EXPECT_EQ(raisedCode([&] { requireArray(getObjectItem(node.get(), "n")); }), kErrorTypeMismatch);
    // Looking up a name in something other than an object is a type error, not a missing item.
    EXPECT_EQ(raisedCode([&] { getObjectItem(getObjectItem(node.get(), "n"), "x"); }), kErrorTypeMismatch);
}

enum class Outcome { value, negativeOverflow, positiveOverflow };

// A value field counts only when the outcome beside it is `value`; next to an overflow its 0 is a
// filler that is not compared.
struct NumberCase {
    const char* json;
    Outcome unsignedOutcome;
    unsigned int unsignedValue;
    Outcome intOutcome;
    int intValue;
};

template <typename T>
void expectConversion(const char* json, Outcome outcome, T expected) {
    // The number is pasted in unquoted, so it passes through the parser like any number in a
    // store.
    const OwnedNode node = parse(std::string("{\"v\":") + json + "}");
    switch (outcome) {
        case Outcome::value:
            EXPECT_EQ(getMemberValue<T>(node.get(), "v"), expected);
            break;
        case Outcome::negativeOverflow:
            // Boost has a separate exception type for each direction, so a value rejected on the
            // wrong side fails the test.
            EXPECT_THROW(getMemberValue<T>(node.get(), "v"), boost::numeric::negative_overflow);
            break;
        case Outcome::positiveOverflow:
            EXPECT_THROW(getMemberValue<T>(node.get(), "v"), boost::numeric::positive_overflow);
            break;
    }
}

TEST(JsonNumbers, ConvertWithRangeChecksAndTruncation) {
    constexpr Outcome ok = Outcome::value;
    constexpr Outcome low = Outcome::negativeOverflow;
    constexpr Outcome high = Outcome::positiveOverflow;
    // The fraction is cut toward zero and does not count against the range. So -0.5 reads as 0
    // even when unsigned, and -2147483648.9 reads as the lowest int, while -2147483649 is too low.
    // That lowest int is written as -2147483647 - 1 because 2147483648 itself does not fit an int.
    const NumberCase cases[] = {
        {"4294967295", ok, 4294967295u, high, 0},
        {"4294967296", high, 0, high, 0},
        {"-1", low, 0, ok, -1},
        {"3.9", ok, 3, ok, 3},
        {"-0.5", ok, 0, ok, 0},
        {"-0.99", ok, 0, ok, 0},
        {"2147483647.5", ok, 2147483647u, ok, 2147483647},
        {"2147483648", ok, 2147483648u, high, 0},
        {"-2147483648.9", low, 0, ok, -2147483647 - 1},
        {"-2147483649", low, 0, low, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.json);
        expectConversion<unsigned int>(c.json, c.unsignedOutcome, c.unsignedValue);
        expectConversion<int>(c.json, c.intOutcome, c.intValue);
    }
}

TEST(JsonEquals, ComparesDeeplyIgnoringMemberOrderOnly) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {R"({"x":1,"y":[1,2]})", R"({"y":[1,2],"x":1.0})", true},
        {R"([1,2])", R"([2,1])", false},
        {R"([1,2])", R"([1,2,3])", false},
        {R"({"x":1})", R"({"x":1,"y":2})", false},
        {R"({"x":1,"y":2})", R"({"x":1})", false},
        {R"({"x":true})", R"({"x":false})", false},
        {R"({"x":null})", R"({"x":null})", true},
        {R"({"x":"a"})", R"({"x":"A"})", false},
        {R"({"x":{"y":{}}})", R"({"X":{"Y":{}}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const OwnedNode a = parse(c.a);
        const OwnedNode b = parse(c.b);
        // Compared both ways round, because a check that walks the members of one side only would
        // miss an extra member on the other. Names ignore case but string values do not: `X`
        // matches `x`, while "A" differs from "a".
        EXPECT_EQ(equals(a.get(), b.get()), c.equal);
        EXPECT_EQ(equals(b.get(), a.get()), c.equal);
    }
}

TEST(JsonEquals, LargeObjectsMatchMembersByNameAsSmallOnesDo) {
    // Large enough to be looked up through a table: the same rules must hold.
    std::string forward = "{";
    // Built from its end by putting each member in front, which gives m49 first and m0 last. The
    // last member added gets no comma because it becomes the first.
    std::string backward = "}";
    for (int member = 0; member < 50; ++member) {
        const std::string text = "\"m" + std::to_string(member) + "\":" + std::to_string(member);
        forward += (member ? "," : "") + text;
        backward = (member < 49 ? "," : "") + text + backward;
    }
    forward += "}";
    backward = "{" + backward;
    EXPECT_TRUE(equals(parse(forward).get(), parse(backward).get()));
    std::string changed = forward;
    // The searched text is 6 characters long, as is its replacement. Its closing quote after m7
    // keeps it from matching a longer name.
    changed.replace(changed.find("\"m7\":7"), 6, "\"M7\":8");
    EXPECT_FALSE(equals(parse(forward).get(), parse(changed).get()));
    changed.replace(changed.find("\"M7\":8"), 6, "\"M7\":7");
    EXPECT_TRUE(equals(parse(forward).get(), parse(changed).get())) << "names compare ignoring case";
    // The final brace is cut off to append a 51st member whose name matches `m0` when case is
    // ignored. The repeated name must not pass for equality.
    const OwnedNode duplicated = parse(forward.substr(0, forward.size() - 1) + ",\"M0\":5}");
    EXPECT_FALSE(equals(duplicated.get(), parse(forward).get()));
}

TEST(JsonSet, AddsOrReplacesTypedMembers) {
    OwnedNode node = createObject();
    setObjectItem(node.get(), "n", 7u);
    // The second call replaces the unsigned 7 in place, so `n` still prints first and appears
    // once.
    setObjectItem(node.get(), "n", -3);
    setObjectItem(node.get(), "s", std::string("text"));
    setObjectItem(node.get(), "b", true);
    EXPECT_EQ(print(node.get()), "{\n\t\"n\":\t-3,\n\t\"s\":\t\"text\",\n\t\"b\":\ttrue\n}");
    const OwnedNode copy = duplicate(node.get());
    EXPECT_TRUE(equals(copy.get(), node.get()));
    EXPECT_NE(copy.get(), node.get());
}

}  // namespace
}  // namespace qxjsonlh
