// Parsing DriverSetup texts against defined tags, the typed getters and the option-string helpers.
#include "qxslid/DriverSetupParser.h"
#include "tests/support/StatusCodes.h"

#include <gmock/gmock.h>

#include <string>

namespace qxslid {
namespace {

using ::testing::HasSubstr;

struct Outcome {
    std::int32_t code;
    std::string detail;
};

// Parses with a fresh status, so an error of an earlier step cannot pass for one of this parse.
Outcome parsed(DriverSetupParser& parser, const char* text, bool onlyDefinedTags = true) {
    qxerr::Status status;
    parser.parse(text, onlyDefinedTags, status);
    return {status.code, status.detailText()};
}

// A parser with the tags "model", "channels", "Token2", "Enabled" and "AutoCloseBehavior".
struct DefinedParser : DriverSetupParser {
    DefinedParser() {
        qxerr::Status status;
        for (const char* tag : {"model", "channels", "Token2", "Enabled", "AutoCloseBehavior"})
            defineTag(tag, status);
        EXPECT_EQ(status.code, 0);
    }
    // Tells an absent tag from a present one by the found flag, since the buffer alone would be
    // empty either way. A value must fit in 64 bytes with its terminator.
    std::string value(const char* tag) {
        char buffer[64] = "";
        bool found = false;
        qxerr::Status status;
        getString(tag, buffer, sizeof buffer, &found, status);
        EXPECT_EQ(status.code, 0) << tag;
        return found ? buffer : "<absent>";
    }
};

TEST(DriverSetupParser, DefinesEachTagOnce) {
    DriverSetupParser parser;
    // The names are an empty one, a blank one and a repeat that differs only in case.
    for (const char* refused : {"", "  ", "MODEL"}) {
        qxerr::Status status;
        parser.defineTag("model", status);
        parser.defineTag(refused, status);
        EXPECT_EQ(status.code, -52003) << refused;
        EXPECT_THAT(status.detailText(), HasSubstr("qxapalerr_softwareFaultAPALInternalUseOnly"));
    }
}

TEST(DriverSetupParser, ParsesItemsAndRefusesMalformedTexts) {
    // A semicolon may end the text, but two in a row are refused: the item after the first one is
    // then ";channels:0", so the tag reported is ";channels". A second colon in an item is
    // accepted, while an equals sign before the colon is refused.
    const struct {
        const char* text;
        std::int32_t code;
        const char* detail;
    } cases[] = {
        {"   ", 0, ""},
        {"model: 6634 ; channels : 0", 0, ""},
        {"model:6634;", 0, ""},
        {"Model:ZEDo-6634:rev2", 0, ""},
        {"model", qxtest::kIviBadOptionValue, "kSidlSetupNotParsed"},
        {"model=6634:1", qxtest::kIviBadOptionValue, "kSidlSetupContainsEqual"},
        {"model:6634;Model:6624", qxtest::kIviBadOptionValue,
         R"("usage":"kSidlRepeatedTag","value":"Model")"},
        {"Tokens:5", qxtest::kIviBadOptionValue, R"("usage":"kSidlInvalidTag","value":"Tokens")"},
        {"model:6634;;channels:0", qxtest::kIviBadOptionValue, R"("value":";channels")"},
        {"model:", qxtest::kIviBadOptionValue, "ivierrors::ERR_BAD_OPTION_VALUE"},
        {":6634", qxtest::kIviBadOptionValue, "ivierrors::ERR_BAD_OPTION_VALUE"},
    };
    for (const auto& c : cases) {
        // Each case has its own parser, so no items are left from the text before.
        DefinedParser parser;
        const Outcome outcome = parsed(parser, c.text);
        EXPECT_EQ(outcome.code, c.code) << c.text;
        EXPECT_THAT(outcome.detail, HasSubstr(c.detail)) << c.text;
    }
    DefinedParser parser;
    // Blanks around tags and values are dropped, and tags are matched without regard to case, both
    // in the text and when a getter asks for them.
    ASSERT_EQ(parsed(parser, " model: 6634 ; CHANNELS : 0,1 ").code, 0);
    EXPECT_EQ(parser.value("Model"), "6634");
    EXPECT_EQ(parser.value(" channels "), "0,1");
    // A tag that is defined but not in the text is no error; it is only reported as not found.
    EXPECT_EQ(parser.value("Token2"), "<absent>");
}

TEST(DriverSetupParser, BlankTextLeavesEveryTagAbsent) {
    DefinedParser parser;
    ASSERT_EQ(parsed(parser, "   ").code, 0);
    qxerr::Status status;
    // The start values differ from the expected ones, so the test sees that a getter writes its
    // outputs for an absent tag too: 0 for the integer and 1 for the auto-close behaviour.
    std::int32_t number = 9;
    bool found = true;
    parser.getInt32("Token2", &number, &found, status);
    EXPECT_FALSE(found);
    EXPECT_EQ(number, 0);
    parser.getAutoCloseBehavior("AutoCloseBehavior", &number, &found, status);
    EXPECT_FALSE(found);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(status.code, 0);
}

TEST(DriverSetupParser, WithoutDefinedTagsOnlyAFreeParseWorks) {
    DriverSetupParser parser;
    // A parse restricted to defined tags is an error when there are none, even though the text
    // itself is well formed.
    EXPECT_EQ(parsed(parser, "a:1").code, -52003);
    EXPECT_EQ(parsed(parser, "a:1;b:2", false).code, 0);
}

TEST(DriverSetupParser, GettersNeedAParseAndADefinedTag) {
    DefinedParser parser;
    qxerr::Status status;
    bool found = true;
    std::int32_t value = 3;
    // The tag is defined but nothing has been parsed yet, which is an error and not the same as an
    // absent tag.
    parser.getInt32("Token2", &value, &found, status);
    EXPECT_EQ(status.code, -52003) << "before parse";
    ASSERT_EQ(parsed(parser, "Token2:5").code, 0);
    // A second status, because the first still holds the error from before the parse.
    qxerr::Status undefined;
    parser.getInt32("Token3", &value, &found, undefined);
    EXPECT_EQ(undefined.code, -52003);
}

// The result of one typed getter on `text` as the value of "Token2".
template <class T, class Getter>
std::pair<T, Outcome> got(const char* text, Getter getter) {
    // The getter comes as a pointer to member, so one helper serves all value types. Each call has
    // its own parser and parse.
    DefinedParser parser;
    EXPECT_EQ(parsed(parser, (std::string("Token2:") + text).c_str()).code, 0) << text;
    T value{};
    bool found = false;
    qxerr::Status status;
    (parser.*getter)("Token2", &value, &found, status);
    // The tag counts as found even when its value is refused, so callers must look at the status
    // before they use the value.
    EXPECT_TRUE(found) << text;
    return {value, {status.code, status.detailText()}};
}

TEST(DriverSetupParser, ConvertsIntegersStrictly) {
    // The value 0 marks a refused text here, so an accepted "0" cannot be added to this table
    // without another marker. The limits are tried from both sides: 2147483647 is accepted and
    // 2147483648 is not.
    const struct {
        const char* text;
        std::int64_t value;  // of getInt32; 0 when refused
    } int32Cases[] = {
        {"5", 5},
        {"-2147483648", -2147483648LL},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"+5", 0},
        {"12a", 0},
        {"-", 0},
        {"--5", 0},
    };
    for (const auto& c : int32Cases) {
        const auto [value, outcome] = got<std::int32_t>(c.text, &DriverSetupParser::getInt32);
        EXPECT_EQ(value, c.value) << c.text;
        if (c.value == 0) {
            EXPECT_EQ(outcome.code, qxtest::kIviBadOptionValue) << c.text;
            EXPECT_THAT(outcome.detail,
                        HasSubstr(std::string(R"("usage":"kSidlNotInteger","value":")") + c.text))
                << c.text;
        }
    }
    // 4294967295 is the largest 32-bit unsigned value, and the next number up is refused.
    EXPECT_EQ(got<std::uint32_t>("4294967295", &DriverSetupParser::getUInt32).first, 4294967295u);
    EXPECT_EQ(got<std::uint32_t>("4294967296", &DriverSetupParser::getUInt32).second.code,
              qxtest::kIviBadOptionValue);
    EXPECT_EQ(got<std::uint64_t>("18446744073709551615", &DriverSetupParser::getUInt64).first,
              18446744073709551615ULL);
    // This text is 2^64 + 1, which would come out as 1 if the conversion wrapped.
    EXPECT_EQ(got<std::uint64_t>("18446744073709551617", &DriverSetupParser::getUInt64).second.code,
              qxtest::kIviBadOptionValue)
        << "an overflow is refused, not wrapped";
    // One above the smallest value, because C++ has no literal for the smallest: its digits
    // without the sign do not fit in a long long.
    EXPECT_EQ(got<std::int64_t>("-9223372036854775807", &DriverSetupParser::getInt64).first,
              -9223372036854775807LL);
    EXPECT_EQ(got<std::int64_t>("9223372036854775808", &DriverSetupParser::getInt64).second.code,
              qxtest::kIviBadOptionValue);
}

TEST(DriverSetupParser, ConvertsBooleansAndBehaviours) {
    // The words are matched without regard to case, and "1" and "vi_false" are accepted beside
    // "TRUE".
    EXPECT_TRUE(got<bool>("TRUE", &DriverSetupParser::getBoolean).first);
    EXPECT_TRUE(got<bool>("1", &DriverSetupParser::getBoolean).first);
    EXPECT_FALSE(got<bool>("vi_false", &DriverSetupParser::getBoolean).first);
    EXPECT_THAT(got<bool>("yes", &DriverSetupParser::getBoolean).second.detail, HasSubstr("kSidlNotBoolean"));

    EXPECT_EQ(got<std::int32_t>("anyprocess", &DriverSetupParser::getAutoCloseBehavior).first, 2);
    EXPECT_EQ(got<std::int32_t>("Never", &DriverSetupParser::getAutoCloseBehavior).first, 0);
    // A refused word yields 1, the same value that an absent tag gives, and the status carries the
    // error.
    const auto [kept, refused] = got<std::int32_t>("Sometimes", &DriverSetupParser::getAutoCloseBehavior);
    EXPECT_EQ(kept, 1);
    EXPECT_THAT(refused.detail,
                HasSubstr(R"("usage":"Invalid value for AutoCloseBehavior","value":"Sometimes")"));
    EXPECT_EQ(
        got<std::int32_t>("allowSessionOverlapSameProcess", &DriverSetupParser::getCoexistenceBehavior).first,
        1);
    EXPECT_EQ(got<std::int32_t>("x", &DriverSetupParser::getCoexistenceBehavior).second.code,
              qxtest::kIviBadOptionValue);
}

TEST(DriverSetupParser, GetStringAnswersTheSizeWhenTheBufferIsShort) {
    DefinedParser parser;
    ASSERT_EQ(parsed(parser, "model:12345").code, 0);
    // Filled with a pattern so that a write into a buffer that is too short would show.
    char buffer[8] = "xxxxxxx";
    bool found = false;
    qxerr::Status status;
    // "12345" needs 6 bytes with its terminator. With 5 the getter answers the 6 it needs and
    // leaves the buffer alone; with 6 it copies and answers the length 5. An answer above the
    // given size therefore means that nothing was copied.
    EXPECT_EQ(parser.getString("model", buffer, 5, &found, status), 6);
    EXPECT_STREQ(buffer, "xxxxxxx");
    EXPECT_EQ(parser.getString("model", buffer, 6, &found, status), 5);
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(parser.getString("channels", buffer, 6, &found, status), 0);
    EXPECT_FALSE(found);
}

TEST(DriverSetupParser, ExtractsTheDriverSetupOption) {
    // The value ends at the comma that starts the next option, while semicolons belong to it. A
    // text without any equals sign is taken as the setup itself.
    const struct {
        const char* options;
        const char* value;
    } cases[] = {
        {"Simulate=1, DriverSetup=Model:6634", "Model:6634"},
        {"Model:6634", "Model:6634"},
        {"driversetup=Model:6634;Channels:0, Simulate=1", "Model:6634;Channels:0"},
        {"Simulate=1", "<unchanged>"},
        {"  ", "<unchanged>"},
    };
    for (const auto& c : cases) {
        // When the options hold no driver setup the output keeps its old value, so a caller has to
        // set it beforehand.
        std::string value = "<unchanged>";
        qxerr::Status status;
        DriverSetupParser().extractDriverSetup(c.options, value, status);
        EXPECT_EQ(value, c.value) << c.options;
    }
}

TEST(DriverSetupParser, ExtractsTheLanguageItem) {
    // The language item is cut out together with the semicolon after it, while one before it
    // stays. When it was the only item, "DriverSetup=" goes too. "MyLanguage" does not match,
    // since the whole tag has to, and neither does an item written with an equals sign.
    const struct {
        const char* options;
        const char* language;
        const char* rest;
    } cases[] = {
        {"DriverSetup=Model:6634;Language:fra", "fra", "DriverSetup=Model:6634;"},
        {"Simulate=1, DriverSetup=Language : deu ", "deu", "Simulate=1, "},
        {"DriverSetup=Language:jpn;Model:6634, Simulate=1", "jpn", "DriverSetup=Model:6634, Simulate=1"},
        {"DriverSetup=MyLanguage:fra", "", "DriverSetup=MyLanguage:fra"},
        {"DriverSetup=Model:6634; ;Language:eng", "eng", "DriverSetup=Model:6634; ;"},
        {"DriverSetup=Language=fra", "", "DriverSetup=Language=fra"},
    };
    for (const auto& c : cases) {
        // The old text must be replaced even when no language is found; the output is then empty
        // and the rest equals the options.
        std::string language = "old";
        std::string rest;
        qxerr::Status status;
        DriverSetupParser().extractLanguage(c.options, language, &rest, status);
        EXPECT_EQ(status.code, 0) << c.options;
        EXPECT_EQ(language, c.language) << c.options;
        EXPECT_EQ(rest, c.rest) << c.options;
    }
    // The 16 bytes hold 15 characters and the terminator, so the long name is cut after
    // "averyveryverylo" without an error being checked for.
    char language[16];
    char rest[512];
    qxerr::Status status;
    // The output for the rest may be null when only the language is wanted.
    DriverSetupParser().splitOptionStringToBuffers("DriverSetup=Language:averyveryverylonglanguage", language,
                                                   nullptr, status);
    EXPECT_STREQ(language, "averyveryverylo");
    // Null options count as empty ones, and both buffers become empty texts instead of keeping
    // what they held.
    DriverSetupParser().splitOptionStringToBuffers(nullptr, language, rest, status);
    EXPECT_STREQ(language, "");
    EXPECT_STREQ(rest, "");
}

}  // namespace
}  // namespace qxslid
