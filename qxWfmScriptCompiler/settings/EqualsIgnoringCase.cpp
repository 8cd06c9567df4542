/*
 * Turns null into an empty string first, then lets the shared case folding compare.
 */
#include "qxWfmScriptCompiler/settings/EqualsIgnoringCase.h"

#include "foundation/caseFolding/CaseFolding.h"

namespace qxwgen {

bool equalsIgnoringCase(const char* a, const char* b) {
    return qxsstutf8::compareIgnoringCase(a ? a : "", b ? b : "") == 0;
}

}  // namespace qxwgen
