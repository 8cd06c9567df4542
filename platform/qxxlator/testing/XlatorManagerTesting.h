#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qxxlator/qxxlatormgr.h"

// Test control of the translator-manager stand-in (libqxxlator.so.1). Only tests include this header;
// they call it while no translation runs on another thread.
namespace qxxlatormgr::testing {

struct Counters {
    int sessionsCreated;
    int sessionsDestroyed;
    int xlatorsCreated;
    int xlatorsDestroyed;
};

// Offers a translator `name` whose static description of any code is `staticText` and whose dynamic
// description, in any format, is `json1` (null: it offers no dynamic description).
QXXLATORMGR_EXPORT void addTranslator(const char* name, const char* staticText, const char* json1);
// Offers a translator `name` whose static description of any code is the text of the language asked for,
// by language index (0 English, 1 French, 2 German, 3 Japanese, 4 Korean, 5 Simplified Chinese); a language
// beyond the list gets the first text. `json1` as for addTranslator.
QXXLATORMGR_EXPORT void addLocalizedTranslator(const char* name, const std::vector<std::string>& staticTexts,
                                               const char* json1);
// The next qxxlatormgr_createSession fails with `code`.
QXXLATORMGR_EXPORT void failNextSession(std::int32_t code);
// Forgets the translators, the pending failure and the counters.
QXXLATORMGR_EXPORT void reset();
QXXLATORMGR_EXPORT Counters counters();

}  // namespace qxxlatormgr::testing
