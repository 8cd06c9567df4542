#pragma once

#include <string>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// The token texts of the script language, in the order of the compiler's token numbers; the last is empty.
inline const std::vector<std::string> kScriptKeywordTexts = {
    "script", "end",  "generate", "subset", "repeat", "if", "else", "break", "forever",   "until",
    "on",     "wait", "clear",    "stream", "/",      "(",  ")",    ",",     "1,2,3,...", "",
};

}  // namespace qxVelmarQXFgenPlugin
