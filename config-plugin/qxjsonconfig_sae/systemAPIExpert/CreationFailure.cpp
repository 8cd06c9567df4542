/*
 * Turns a driver error raised while the expert is being built into E_FAIL and a readable text.
 */
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/CreationFailure.h"

#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/StatusText.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig_sae {

HRESULT translateCreationFailure(std::uint32_t localeId, std::string* text) {
    try {
        // Rethrows the exception being handled; with none active this would call std::terminate.
        throw;
    } catch (qxerr::ExceptionBase& error) {
        const std::int32_t language = messageLanguageOfLocale(localeId).value_or(0);
        reportStatusText(error.status(), static_cast<std::uint32_t>(language), text);
        return E_FAIL;
    }
}

}  // namespace qxjsonconfig_sae
