/*
 * Maps locale ids to message languages and renders a status as text in such a language. The
 * mapping is a table search, and rendering first marks the status and then translates it.
 */
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/StatusText.h"

#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxxlator/Translate.h"

namespace qxjsonconfig_sae {
namespace {

struct LocaleLanguage {
    std::uint32_t localeId;
    std::int32_t languageIndex;
};

// Locale 0 shares index 0 with 1033, and 1028 and 2052 share index 5.
constexpr LocaleLanguage kLocaleLanguages[] = {
    {0, 0}, {1033, 0}, {1036, 1}, {1031, 2}, {1041, 3}, {1042, 4}, {1028, 5}, {2052, 5},
};

// Flags of the status rendering: static text, dynamic text and nested errors.
constexpr std::uint32_t kStatusTextFlags = 11;
constexpr char kReportingTranslator[] = "zylator_qxFGEN";

}  // namespace

std::optional<std::int32_t> messageLanguageOfLocale(std::uint32_t localeId) {
    for (const LocaleLanguage& entry : kLocaleLanguages)
        if (entry.localeId == localeId)
            return entry.languageIndex;
    return std::nullopt;
}

void reportStatusText(qxerr::Status& status, std::uint32_t language, std::string* text) noexcept {
    try {
        // Done before the test of `text`, so the status is marked even when no text is wanted.
        qxerr::openTranslatorData(status, kReportingTranslator)
            .addUsageInt32("kUsageTypeErrorReportedByInstDriver", status.code);
        if (!text)
            return;
        // Takes the translator's own errors, which keeps them out of `status`.
        qxerr::Status translation;
        qxhtl::BasicString rendered;
        qxxlator::translateStatusToBasicString(status, language, kStatusTextFlags, rendered, translation);
        text->assign(rendered.c_str(), rendered.length());
    } catch (...) {
    }
}

}  // namespace qxjsonconfig_sae
