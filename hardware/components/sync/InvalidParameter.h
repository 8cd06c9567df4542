#pragma once

#include "foundation/qxerr/ErrorSite.h"

namespace qxVelmarQXFgenPlugin {

// Throws -52005 from `site` with `message` under the top-level detail member `member`, the form in
// which the synchronisation code reports an unusable argument; `explanation`, when given, is the sentence
// its text shows the user.
[[noreturn]] void throwInvalidParameter(const qxerr::ErrorSite& site, const char* member, const char* message,
                                        const char* explanation = nullptr);

}  // namespace qxVelmarQXFgenPlugin
