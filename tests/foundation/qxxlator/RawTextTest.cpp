/*
 * Checks how a failed status becomes plain text, along two paths. rawText opens a session and
 * calls the raw text translation directly, so a failure shows as it is; withRetries goes through
 * the call that settles for less text when an attempt fails. The fake translators are steered by
 * the detail JSON, whose members name the translator, carry its json1 answer or make the dynamic
 * description fail. Both helpers start from a fresh status and output and hand back text, code and
 * detail together for the tests to compare.
 */
#include "foundation/qxxlator/RawText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxxlator/FormattedText.h"
#include "foundation/qxxlator/Translate.h"
#include "tests/foundation/qxxlator/FakeTranslators.h"
#include "tests/support/RaisedException.h"

namespace qxxlator {
namespace {

struct StatusToTranslate : qxerr::Status {
    StatusToTranslate(std::int32_t failure, const std::string& detailJson) {
        code = failure;
        setDetail(*this, detailJson.c_str());
    }
};

// Makes a JSON string literal, so that one JSON document can travel as a string value inside
// another: {"a":1} becomes "{\"a\":1}". Control characters pass through unescaped, so callers must
// write them as JSON escapes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A detail of the fake translator whose dynamic description answers `json1`, with more members.
std::string fakeDetail(const std::string& json1, const std::string& moreMembers = "") {
    // json1 is escaped but moreMembers is spliced in as it stands, so it has to begin with a
    // comma, as in ,"fail_dynamic":1.
    return R"({"translator":"fake_xlator","json1":)" + quoted(json1) + moreMembers + "}";
}

// Owns copies of the results, because the output string and the status they come from end with the
// helper. The code is that of the translation itself: 0 means a text was made, whatever error was
// translated.
struct Translation {
    std::string text;
    std::int32_t code;
    std::string detail;
};

Translation rawText(const qxerr::Status& toTranslate, std::uint32_t flags) {
    qxerr::Status status;
    SessionPtr session = createSession(status);
    qxhtl::BasicString output;
    json1::translateErrStatusToRawText(*session, toTranslate, 0, flags, output, status);
    return {output.c_str(), status.code, status.detailText()};
}

Translation withRetries(const qxerr::Status& toTranslate, std::uint32_t flags) {
    qxerr::Status status;
    qxhtl::BasicString output;
    translateStatusToBasicString(toTranslate, 0, flags, output, status);
    return {output.c_str(), status.code, status.detailText()};
}

constexpr char kTwoUsages[] =
    R"({"dynamic":[{"type":"usage","key":"Property","value":"Output Mode"},)"
    R"({"type":"usage","key":"Channel Name","value":"1"}],"debug":[{"type":"usage","key":"File","value":"a.cpp"}]})";

TEST(RawText, ADetailWithoutTranslatorAsksTheDefaultTranslator) {
    const StatusToTranslate bare(-5, "{}");
    EXPECT_EQ(rawText(bare, kFlagStatic).text, "Default text of -5");
    // Without a translator there is nobody to ask for a dynamic description; that gives an empty
    // text, not a failure.
    const Translation dynamicOnly = rawText(bare, kFlagDynamic);
    EXPECT_EQ(dynamicOnly.text, "");
    EXPECT_EQ(dynamicOnly.code, 0);
}

TEST(RawText, WritesEachItemOnALineOfItsOwn) {
    const StatusToTranslate failure(-5, fakeDetail(kTwoUsages));
    EXPECT_EQ(rawText(failure, kFlagDynamic).text, "Property: Output Mode\nChannel Name: 1");
    // Items within a section are parted by one line break, and the static, dynamic and debug
    // sections by a blank line. A section that stands alone gets no separator, as the debug case
    // below shows.
    EXPECT_EQ(rawText(failure, kFlagStatic | kFlagDynamic | kFlagDebug).text,
              "Static text of -5\n\nProperty: Output Mode\nChannel Name: 1\n\nFile: a.cpp");
    EXPECT_EQ(rawText(failure, kFlagDebug).text, "File: a.cpp");
}

TEST(RawText, LaysOutItemsByType) {
    // The break belongs to the item type: header and elaboration run on without one, while usage
    // starts a new line and the empty item adds a bare one, hence the blank line before "no key".
    // An empty key drops the ": ", and a missing value leaves "Tab\tKey: " with nothing behind it.
    // The escapes are decoded with the json1 text, so b\/c comes out as b/c.
    const StatusToTranslate failure(
        -5,
        fakeDetail(
            R"({"dynamic":[{"type":"header","value":"Invalid gain path"},{"type":"elaboration","value":"Plain sentence."},)"
            R"({"type":"usage","key":"Valid Values","value":["a","b\/c","d"]},{"type":"empty"},)"
            R"({"type":"usage","key":"","value":"no key"},{"type":"usage","key":"Tab\tKey"}],"debug":{}})"));
    EXPECT_EQ(rawText(failure, kFlagDynamic | kFlagDebug).text,
              "Invalid gain pathPlain sentence.\nValid Values: a, b/c, d\n\nno key\nTab\tKey: ");
}

TEST(RawText, TakesAnEmptyObjectForAnEmptyList) {
    // An object in place of a list counts as no items, and the static text must then end without a
    // trailing separator.
    const StatusToTranslate failure(-5, fakeDetail(R"({"dynamic":{},"debug":{}})"));
    const Translation translation = rawText(failure, kFlagStatic | kFlagDynamic | kFlagDebug);
    EXPECT_EQ(translation.text, "Static text of -5");
    EXPECT_EQ(translation.code, 0);
}

TEST(RawText, IndentsNestedErrorsByLevel) {
    // nested_error may be one object, as in -6, or a list, as in -5. Each level indents by three
    // spaces, so -7 at level two gets six, and -8, a sibling of -6, returns to three. The blank
    // line inside the text of -7 is indented too, while those between errors are bare.
    // kFlagDynamic is not named in the call, yet -7 brings its dynamic items, though not its debug
    // item.
    const std::string inner = R"({"code":-7,"translator":"fake_xlator","json1":)" + quoted(kTwoUsages) + "}";
    const std::string middle = R"({"code":-6,"nested_error":)" + inner + "}";
    const StatusToTranslate failure(-5, R"({"nested_error":[)" + middle + R"(,{"code":-8}]})");
    EXPECT_EQ(rawText(failure, kFlagStatic | kFlagNested).text,
              "Default text of -5\n\n"
              "   Default text of -6\n\n"
              "      Static text of -7\n"
              "      \n"
              "      Property: Output Mode\n"
              "      Channel Name: 1\n\n"
              "   Default text of -8");
}

TEST(RawText, RefusesMalformedResults) {
    struct Case {
        std::string detail;
        const char* debug;
    };
    // The first three cases break inside the json1 answer, the last two in the detail itself. In
    // the final one the empty object passes and the number after it is what fails. All share one
    // code, so the message has to tell them apart.
    const Case cases[] = {
        {fakeDetail(R"({"dynamic":["text"]})"), "each array item must be an object"},
        {fakeDetail(R"({"dynamic":[{"type":"usage","value":5}]})"), "value can only be string"},
        {fakeDetail(R"({"dynamic":[{"type":"usage","value":["a",1]}]})"), "value can only be string"},
        {R"({"nested_error":5})", "nested_error contains invalid json type"},
        {R"({"nested_error":[{},5]})", "nested_error contains invalid json type on one of the element"},
    };
    for (const Case& c : cases) {
        const Translation translation = rawText(StatusToTranslate(-5, c.detail), kFlagDynamic | kFlagNested);
        EXPECT_EQ(translation.code, -52005) << c.detail;
        EXPECT_NE(translation.detail.find(c.debug), std::string::npos) << translation.detail;
    }
}

TEST(TranslateWithRetries, DropsNestedErrorsFirst) {
    // The number in nested_error would fail with -52005, as in the malformed cases above. The
    // retry without nested errors succeeds and must leave code 0, with no trace of the first
    // attempt.
    const StatusToTranslate failure(-5, fakeDetail(kTwoUsages, R"(,"nested_error":5)"));
    const Translation translation = withRetries(failure, kFlagStatic | kFlagNested);
    EXPECT_EQ(translation.text, "Static text of -5");
    EXPECT_EQ(translation.code, 0);
}

TEST(TranslateWithRetries, FallsBackToTheStaticTextAndThenToTheBareCode) {
    const StatusToTranslate dynamicFails(-5, fakeDetail(kTwoUsages, R"(,"fail_dynamic":1)"));
    EXPECT_EQ(withRetries(dynamicFails, kFlagStatic | kFlagDynamic).text, "Static text of -5");

    // This translator offers no static description, so dropping the nested and dynamic parts is
    // not enough; the last resort is the default text for the code alone.
    const StatusToTranslate noStatic(-5, R"({"translator":"dynamic_only"})");
    const Translation bare = withRetries(noStatic, kFlagStatic | kFlagDynamic | kFlagNested);
    EXPECT_EQ(bare.text, "Default text of -5");
    EXPECT_EQ(bare.code, 0);
}

TEST(TranslateWithRetries, AppendsTheFailureWhenEveryAttemptFailed) {
    // The default translator fails for this code as well, so no fallback is left. The output was
    // empty before, which is why the appended failure is the whole text.
    const StatusToTranslate failure(test::kDefaultFails, R"({"translator":"dynamic_only"})");
    const Translation translation = withRetries(failure, kFlagStatic);
    EXPECT_EQ(translation.code, -52006);
    EXPECT_EQ(translation.text, translation.detail);

    const Translation withoutStatic =
        withRetries(StatusToTranslate(-5, fakeDetail("", R"(,"fail_dynamic":1)")), kFlagDynamic);
    EXPECT_EQ(withoutStatic.code, -52003) << "no static text asked for, so no retry";
}

TEST(TranslateWithRetries, TranslatesNothingForSuccess) {
    const StatusToTranslate success(0, "{}");
    EXPECT_EQ(withRetries(success, kFlagStatic).text, "");
    // The text is filled beforehand to show that success clears the caller's string instead of
    // leaving it untouched.
    std::string text = "kept";
    translateStatusToText(success, 0, kFlagStatic, text);
    EXPECT_EQ(text, "");
}

TEST(TranslateStatusToText, ThrowsWhenNoTextCanBeMade) {
    std::string text;
    translateStatusToText(StatusToTranslate(-5, fakeDetail(kTwoUsages)), 0, kFlagDynamic, text);
    EXPECT_EQ(text, "Property: Output Mode\nChannel Name: 1");
    // This overload has no status parameter, so the failure that withRetries would return as a
    // code arrives as an exception.
    EXPECT_EQ(qxtest::raisedCode([&] {
                  translateStatusToText(StatusToTranslate(test::kDefaultFails, "{}"), 0, kFlagStatic, text);
              }),
              -52006);
}

}  // namespace
}  // namespace qxxlator
