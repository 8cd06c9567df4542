#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/qxerr/Status.h"

namespace qxjsonconfig_sae {

// The message language of a locale the service gives (English, French, German, Japanese, Korean,
// Simplified Chinese), none for a locale of no message language.
std::optional<std::int32_t> messageLanguageOfLocale(std::uint32_t localeId);

// Marks `status` as reported by this plug-in's translator and, when `text` is given, renders it in
// `language`. A translation that fails still leaves what it rendered; the status stays as it is.
void reportStatusText(qxerr::Status& status, std::uint32_t language, std::string* text) noexcept;

}  // namespace qxjsonconfig_sae
