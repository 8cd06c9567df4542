#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"

// The message languages: their numbers, their names in three spellings, and the language of the
// graphical environment when the driver runs inside it. Any thread.
namespace qxzyl {

enum LanguageIndex : std::int32_t {
    kEnglish = 0,
    kFrench = 1,
    kGerman = 2,
    kJapanese = 3,
    kKorean = 4,
    kChineseSimplified = 5,
    kUnknownLanguage = 6,  // a lookup found no known language
};

// Spelling tables of findLanguageIndex: "en", "eng" and "English" for the language 0.
enum LanguageTable : std::int32_t {
    kTwoLetterCodes = 0,
    kThreeLetterCodes = 1,
    kLanguageNames = 2,
};

// The message-language argument of the translators: the language in bits 0-7, the index of the
// development environment the message is phrased for (0 none, 1 graphical, 2 C, 3 managed) in bits 8-11.
constexpr std::uint32_t messageLanguage(std::int32_t language, std::uint32_t environment) {
    return (static_cast<std::uint32_t>(language) & 0xFFu) | ((environment & 0xFu) << 8);
}

// The first language whose spelling in table equals text ignoring ASCII case; kUnknownLanguage when
// none does or the table number is unknown.
std::int32_t findLanguageIndex(const char* text, std::int32_t table);
// The name of a language ("English" ... "ChineseS"); another index raises -52005 into the status and
// answers "".
const char* languageName(std::int32_t index, qxerr::Status& status);
// The language of the graphical environment's run-time engine when its GetLangStr and PStrCmp are in
// the process; English when they are not, or when it reports another language.
std::int32_t detectHostLanguage();

}  // namespace qxzyl
