#pragma once

#include <cstddef>
#include <string>

namespace qxVelmarQXFgenPlugin {

// Keeps the first `maxCodePoints` code points of a UTF-8 text, whole sequences only; answers true when it
// had to cut. A code point is a byte that is no continuation byte (10xxxxxx) with the continuation bytes
// after it; a malformed text is still cut inside its bounds.
bool truncateToCodePoints(std::string& text, std::size_t maxCodePoints);

}  // namespace qxVelmarQXFgenPlugin
