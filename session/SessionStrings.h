#pragma once

#include <string>

namespace qxVelmarQXFgenPlugin {

// A caller's text (null taken as "") in UTF-8; a text the locale cannot decode raises the conversion's
// status (-52027, or -52000 when memory runs out).
std::string mbsToUtf8String(const char* text);
// The reverse, for texts handed back to a caller.
std::string utf8ToMbsString(const std::string& text);

}  // namespace qxVelmarQXFgenPlugin
