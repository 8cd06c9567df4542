#pragma once

#include <cstdint>
#include <string>

#include "platform/qxsysapi/qxsysapi.h"

namespace qxjsonconfig_sae {

// Only inside an exception handler, for a failure to build the expert (a configuration file that cannot
// be opened, read or locked, say): E_FAIL for a driver error (qxerr::ExceptionBase), with its text, when
// `text` is given, in the language of the locale (as the expert renders its errors; English for a locale
// of no message language). Other exceptions pass on.
HRESULT translateCreationFailure(std::uint32_t localeId, std::string* text);

}  // namespace qxjsonconfig_sae
