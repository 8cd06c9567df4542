#pragma once

#include <string>

#include "qxWfmScriptCompiler/Token.h"

namespace qxwfmscriptcompiler {

class LexerInterface {
public:
    virtual ~LexerInterface() = default;
    // Starts over on a copy of `text`, at line 1, column 1; the texts of earlier tokens end here.
    virtual void setText(const std::string& text) = 0;
    // The next token; raises the lexical errors of the script language.
    virtual Token nextToken() = 0;
};

}  // namespace qxwfmscriptcompiler
