#pragma once

#include <string>

// In-place trimming of the six white-space characters (space, tab, line feed, vertical tab, form feed,
// carriage return), whatever the locale. A string of white space only becomes empty.
namespace qxVelmarQXFgenPlugin {

void trimLeft(std::string& text);
void trimRight(std::string& text);

}  // namespace qxVelmarQXFgenPlugin
