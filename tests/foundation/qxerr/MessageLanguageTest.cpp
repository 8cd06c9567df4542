/*
 * Checks the lookup of a language from its text, the way back from index to name, and the packing
 * of a language into a message number. The table argument picks which spelling a text is compared
 * with, and a text that does not match yields kUnknownLanguage rather than an error. Only naming a
 * language reports through a status.
 */
#include "foundation/qxerr/MessageLanguage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace qxzyl;

TEST(MessageLanguageTest, FindsLanguagesInEachSpellingIgnoringCase) {
    struct Case {
        const char* text;
        std::int32_t table;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"ENG", kThreeLetterCodes, kEnglish},
        {"de", kTwoLetterCodes, kGerman},
        {"JP", kTwoLetterCodes, kJapanese},
        {"chs", kThreeLetterCodes, kChineseSimplified},
        {"korean", kLanguageNames, kKorean},
        {"zz", kTwoLetterCodes, kUnknownLanguage},
        {"en", 3, kUnknownLanguage},
        {"en", -1, kUnknownLanguage},
        {"fra", kTwoLetterCodes, kUnknownLanguage},
        {nullptr, kTwoLetterCodes, kUnknownLanguage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findLanguageIndex(c.text, c.table), c.expected) << c.text;
}

TEST(MessageLanguageTest, NamesKnownLanguagesAndRefusesOthers) {
    qxerr::Status status;
    EXPECT_STREQ(languageName(kEnglish, status), "English");
    EXPECT_STREQ(languageName(kChineseSimplified, status), "ChineseS");
    EXPECT_EQ(status.code, 0);

    // A refused index yields an empty string, not null, and the detail records the offending
    // number.
    EXPECT_STREQ(languageName(7, status), "");
    EXPECT_EQ(status.code, -52005);
    EXPECT_NE(std::strstr(status.detailText(), R"("error_constant":"qxapalerr_invalidParameter")"), nullptr)
        << status.detailText();
    EXPECT_NE(std::strstr(status.detailText(),
                          R"("qxxlator_debug":{"gqerrorsparser":"invalid language","lang":7})"),
              nullptr)
        << status.detailText();
}

TEST(MessageLanguageTest, LanguageArgumentPacksLanguageAndEnvironment) {
    // 0x202 holds a 2 in the low byte and a 2 in the byte above; English with environment 0 packs
    // to plain 0.
    EXPECT_EQ(messageLanguage(kGerman, 2), 0x202u);
    EXPECT_EQ(messageLanguage(kEnglish, 0), 0u);
}

TEST(MessageLanguageTest, WithoutTheRunTimeEngineTheHostLanguageIsEnglish) {
    EXPECT_EQ(detectHostLanguage(), kEnglish);
}

}  // namespace
