#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Reports a failed internal consistency check on standard error ("[component|file|line] !!ASSERT!!",
// then the prefixed condition) and stops the process through the break hook.
[[noreturn]] void reportAssertion(const char* file, std::int32_t line, const char* condition);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000

#define QXAPAL_ASSERT(condition)                                                           \
    do {                                                                                   \
        if (!(condition))                                                                  \
            ::qxVelmarQXFgenPlugin::nQXAPAL000::reportAssertion(__FILE__, __LINE__,        \
                                                                "ASSERT(" #condition ")"); \
    } while (false)
