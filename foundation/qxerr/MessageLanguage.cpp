/*
 * Maps message languages between their numbers and three spellings, and asks the host process
 * which language it runs in. One table of spellings serves lookup, naming and detection, with the
 * language number as its column, so its column order must match LanguageIndex. Detection looks up
 * two functions in the running process and compares their answer with the full names. An index
 * outside the table becomes an error in the caller's status, with a debug object added to its
 * detail.
 */
#include "foundation/qxerr/MessageLanguage.h"

#include <dlfcn.h>
#include <strings.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/json/JsonWriter.h"

namespace qxzyl {
namespace {

constexpr std::int32_t kLanguageCount = 6;
constexpr std::int32_t kTableCount = 3;

constexpr const char* kSpellings[kTableCount][kLanguageCount] = {
    {"en", "fr", "de", "jp", "ko", "ch"},
    {"eng", "fra", "deu", "jpn", "kor", "chs"},
    {"English", "French", "German", "Japanese", "Korean", "ChineseS"},
};

constexpr const qxerr::CatalogueEntry& kInvalidLanguage = qxerr::catalogue::qxapalerr_invalidParameter;

// The run-time engine's functions, on length-prefixed strings (one length byte, then the characters).
using GetLangStrFunction = void (*)(unsigned char* languageOut);
using PStrCmpFunction = std::int32_t (*)(const unsigned char* a, const unsigned char* b);
// The length byte can count up to 255 characters, so this size holds the longest such string.
constexpr std::size_t kLengthPrefixedCapacity = 1 + 255;

std::atomic<GetLangStrFunction> gGetLangStr{nullptr};
std::atomic<PStrCmpFunction> gPStrCmp{nullptr};

struct HandleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

// The text may have at most 255 characters, as its length must fit one byte; "German" becomes 6
// followed by its letters, with no terminator copied.
void lengthPrefixed(const char* text, unsigned char (&out)[kLengthPrefixedCapacity]) {
    const std::size_t length = std::strlen(text);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text, length);
}

void addInvalidLanguageDebug(qxerr::Status& status, std::int32_t index) {
    using namespace qxerr::json;
    // Asks for no extra room and gets only the closing bracket, the place where the new member
    // goes. Each writer then answers the cursor for the next one, because growing the detail can
    // move the buffer.
    char* cursor = qxerr::Status::reserveDetail(status, 0);
    cursor = openObject(cursor, "qxxlator_debug", growStatusDetail, &status);
    cursor = addString(cursor, "gqerrorsparser", "invalid language", growStatusDetail, &status);
    addInt32(cursor, "lang", index, growStatusDetail, &status);
}

}  // namespace

std::int32_t findLanguageIndex(const char* text, std::int32_t table) {
    if (!text || table < 0 || table >= kTableCount)
        return kUnknownLanguage;
    for (std::int32_t language = 0; language < kLanguageCount; ++language) {
        if (strcasecmp(text, kSpellings[table][language]) == 0)
            return language;
    }
    return kUnknownLanguage;
}

const char* languageName(std::int32_t index, qxerr::Status& status) {
    if (index >= 0 && index < kLanguageCount)
        return kSpellings[kLanguageNames][index];
    // The debug object is added only when the code took effect; otherwise it would end up in the
    // detail of an earlier error.
    if (qxerr::Status::setCodeWithConstant(status, kInvalidLanguage.code, QXERR_ENTRY_SITE(kInvalidLanguage)))
        addInvalidLanguageDebug(status, index);
    return "";
}

std::int32_t detectHostLanguage() {
    // A null name opens the main program itself, so the lookups find symbols already loaded and
    // load no library.
    const std::unique_ptr<void, HandleCloser> mainProgram(dlopen(nullptr, RTLD_NOW));
    if (!mainProgram)
        return kEnglish;
    gGetLangStr = reinterpret_cast<GetLangStrFunction>(dlsym(mainProgram.get(), "GetLangStr"));
    gPStrCmp = reinterpret_cast<PStrCmpFunction>(dlsym(mainProgram.get(), "PStrCmp"));
    // The local copies make sure that the pointers tested are the ones called, even if another
    // thread stores to the globals in between.
    const GetLangStrFunction getLangStr = gGetLangStr;
    const PStrCmpFunction pStrCmp = gPStrCmp;
    if (!getLangStr || !pStrCmp)
        return kEnglish;

    unsigned char hostLanguage[kLengthPrefixedCapacity] = {};
    getLangStr(hostLanguage);
    // English is not compared, since it is the answer anyway when nothing matches.
    for (std::int32_t language = kFrench; language < kLanguageCount; ++language) {
        unsigned char name[kLengthPrefixedCapacity] = {};
        lengthPrefixed(kSpellings[kLanguageNames][language], name);
        if (pStrCmp(hostLanguage, name) == 0)
            return language;
    }
    return kEnglish;
}

}  // namespace qxzyl
