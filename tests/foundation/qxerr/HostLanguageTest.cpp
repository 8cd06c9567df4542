// This program plays the graphical environment's run-time engine: it exports GetLangStr and PStrCmp,
// which the host-language probe finds in the main program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/identity/Export.h"
#include "foundation/qxerr/MessageLanguage.h"

namespace {

// Global because GetLangStr has a fixed C signature, with no argument through which a test could
// hand it the language.
std::string gHostLanguage = "English";
int gGetLangStrCalls = 0;

}  // namespace

extern "C" QX_EXPORT void GetLangStr(unsigned char* languageOut) {
    ++gGetLangStrCalls;
    // A Pascal string: the first byte is the length and the text follows without a terminator, so
    // "French" is written as 6 and six letters.
    languageOut[0] = static_cast<unsigned char>(gHostLanguage.size());
    std::memcpy(languageOut + 1, gHostLanguage.data(), gHostLanguage.size());
}

extern "C" QX_EXPORT std::int32_t PStrCmp(const unsigned char* a, const unsigned char* b) {
    // Lengths decide first, and the bytes are compared only when they agree, as for "French" and
    // "German" with six letters each.
    return a[0] == b[0] ? std::memcmp(a + 1, b + 1, a[0]) : a[0] - b[0];
}

namespace {

TEST(HostLanguageTest, AsksTheRunTimeEngineForItsLanguage) {
    const struct {
        const char* reported;
        std::int32_t expected;
    } cases[] = {
        {"French", qxzyl::kFrench},
        {"German", qxzyl::kGerman},
        {"Japanese", qxzyl::kJapanese},
        {"Korean", qxzyl::kKorean},
        {"ChineseS", qxzyl::kChineseSimplified},
        {"English", qxzyl::kEnglish},
        {"Klingon", qxzyl::kEnglish},
        {"", qxzyl::kEnglish},
    };
    for (const auto& c : cases) {
        gHostLanguage = c.reported;
        const int callsBefore = gGetLangStrCalls;
        EXPECT_EQ(qxzyl::detectHostLanguage(), c.expected) << c.reported;
        // The count must rise by exactly one per probe. An answer remembered from an earlier call
        // would fail here, and would also return the previous row's language.
        EXPECT_EQ(gGetLangStrCalls, callsBefore + 1);
    }
}

}  // namespace
