/*
 * Turns the language code in an option string into an index. The text is converted to UTF-8, split
 * by the driver-setup parser, and the code found is matched against a table whose order defines
 * the result.
 */
#include "api/OptionStringLanguage.h"

#include <string>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"
#include "qxslid/DriverSetupParser.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// By language index.
constexpr const char* kLanguageCodes[] = {"en", "fr", "de", "jp", "ko", "ch"};

// Builds the list for the error text from the table itself, so a code added there shows up here:
// "en, fr, de, jp, ko, ch".
std::string validLanguages() {
    std::string list;
    for (const char* code : kLanguageCodes)
        list += (list.empty() ? "" : ", ") + std::string(code);
    return list;
}

}  // namespace

std::int32_t parseOptionStringForInit(const char* optionString) {
    std::string text;
    if (const std::int32_t err = qxsstutf8::mbsToUtf8(optionString, false, text); err < 0)
        QXERR_THROW_FORWARDED(err, qxerr::forwarded::err);
    if (text.empty())
        return 0;
    char language[16] = {};
    qxerr::Status status;
    // Only the language is wanted here, so the other output buffer is passed as null.
    qxslid::DriverSetupParser().splitOptionStringToBuffers(text.c_str(), language, nullptr, status);
    if (status.isError())
        qxerr::throwStatus(status);
    if (language[0] == '\0')
        return 0;
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(std::size(kLanguageCodes)); ++index) {
        // Case is ignored, so "DE" matches "de" and returns 2.
        if (qxsstutf8::compareIgnoringCase(language, kLanguageCodes[index]) == 0)
            return index;
    }
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", "Language")
            .addUsageString("kUsageTypeInvalidString", language)
            .addUsageString("kUsageTypeValidValues", validLanguages().c_str());
    });
}

}  // namespace qxVelmarQXFgenPlugin
