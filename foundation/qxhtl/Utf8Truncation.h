#pragma once

#include <cstddef>
#include <string>

namespace qxVelmarQXFgenPlugin {

// Keeps the first `maxCodePoints` code points of a UTF-8 text, whole sequences only; answers true when it
// had to cut. The whole text must be well-formed UTF-8: otherwise std::invalid_argument is thrown and the
// text is left as it was.
bool truncateToCodePoints(std::string& text, std::size_t maxCodePoints);

}  // namespace qxVelmarQXFgenPlugin
