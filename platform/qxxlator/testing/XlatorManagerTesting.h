#pragma once

#include <cstdint>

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
// The next qxxlatormgr_createSession fails with `code`.
QXXLATORMGR_EXPORT void failNextSession(std::int32_t code);
// Forgets the translators, the pending failure and the counters.
QXXLATORMGR_EXPORT void reset();
QXXLATORMGR_EXPORT Counters counters();

}  // namespace qxxlatormgr::testing
