#pragma once

#include <cstdint>

#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxerr/Status.h"

namespace qxxlator {

// Debug sections that translation failures add to the status detail beside the raise's members.
inline constexpr char kXlatorDebug[] = "qxxlator_debug";
inline constexpr char kXlatorLuaDebug[] = "qxxlatorlua_debug";

// Raises `code` from `site` (with the site's error constant, if any); true when the code took effect,
// that is when the caller should describe the failure with a qxdynlib::DebugSection.
bool raise(qxerr::Status& status, std::int32_t code, const qxerr::ErrorSite& site);

}  // namespace qxxlator
