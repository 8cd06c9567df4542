/*
 * Trims in place by length: for two spaces then "ab", 4 - 2 = 2 leading characters go.
 */
#include "builders/utilities/StringTrimming.h"

#include "rocout/TerminalName.h"

namespace qxVelmarQXFgenPlugin {

void trimLeft(std::string& text) {
    text.erase(0, text.size() - rocout::trimLeft(text).size());
}

void trimRight(std::string& text) {
    text.erase(rocout::trimRight(text).size());
}

}  // namespace qxVelmarQXFgenPlugin
