/*
 * Cuts a UTF-8 string after a given number of code points in one checking pass.
 */
#include "foundation/qxhtl/Utf8Truncation.h"

#include <stdexcept>
#include <string_view>

#include "foundation/qxhtl/Utf8Validation.h"

namespace qxVelmarQXFgenPlugin {

bool truncateToCodePoints(std::string& text, std::size_t maxCodePoints) {
    std::string_view rest = text;
    std::size_t codePoints = 0;
    std::size_t kept = text.size();
    while (!rest.empty()) {
        const std::size_t length = qxsstutf8::wellFormedSequenceLength(rest);
        if (length == 0)
            throw std::invalid_argument("Invalid UTF-8");
        // Notes the cut once but scans on, so a later bad byte still throws before text changes.
        // With a limit of 2, "aéb" (4 bytes) is cut at 4 - 1 = 3.
        if (codePoints == maxCodePoints && kept == text.size())
            kept = text.size() - rest.size();
        ++codePoints;
        rest.remove_prefix(length);
    }
    if (kept == text.size())
        return false;
    text.resize(kept);
    return true;
}

}  // namespace qxVelmarQXFgenPlugin
