#pragma once

#include <memory>
#include <string>

#include "qxWfmScriptCompiler/ParseTree.h"

namespace qxwfmscriptcompiler {

class ParserInterface {
public:
    virtual ~ParserInterface() = default;
    // The parse tree of `text`, rooted in a ProcedureCollection. Errors are thrown as qxerr::Exception;
    // nothing of a partly built tree survives them.
    virtual std::unique_ptr<iParseTree> parse(const std::string& text) = 0;
};

}  // namespace qxwfmscriptcompiler
