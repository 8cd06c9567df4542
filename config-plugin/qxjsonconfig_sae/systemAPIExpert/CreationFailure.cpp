#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/CreationFailure.h"

#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxxlator/Translate.h"

namespace qxjsonconfig_sae {
namespace creationFailure_detail {

struct LocaleLanguage {
    std::uint32_t localeId;
    std::int32_t languageIndex;
};

// English, French, German, Japanese, Korean, Simplified Chinese.
constexpr LocaleLanguage kLocaleLanguages[] = {
    {0, 0}, {1033, 0}, {1036, 1}, {1031, 2}, {1041, 3}, {1042, 4}, {1028, 5}, {2052, 5},
};

// Flags of the status rendering: static text, dynamic text and nested errors.
constexpr std::uint32_t kStatusTextFlags = 11;
constexpr char kReportingTranslator[] = "zylator_qxFGEN";

std::uint32_t languageOf(std::uint32_t localeId) {
    for (const LocaleLanguage& entry : kLocaleLanguages)
        if (entry.localeId == localeId)
            return static_cast<std::uint32_t>(entry.languageIndex);
    return 0;
}

}  // namespace creationFailure_detail

HRESULT translateCreationFailure(std::uint32_t localeId, std::string* text) {
    using namespace creationFailure_detail;
    try {
        throw;
    } catch (qxerr::ExceptionBase& error) {
        qxerr::Status& status = error.status();
        qxerr::openTranslatorData(status, kReportingTranslator)
            .addUsageInt32("kUsageTypeErrorReportedByInstDriver", status.code);
        if (text) {
            try {
                qxerr::Status translation;
                qxhtl::BasicString rendered;
                qxxlator::translateStatusToBasicString(status, languageOf(localeId), kStatusTextFlags,
                                                       rendered, translation);
                text->assign(rendered.c_str(), rendered.length());
            } catch (...) {
            }
        }
        return E_FAIL;
    }
}

}  // namespace qxjsonconfig_sae
