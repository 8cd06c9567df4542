#pragma once

#include <memory>

#include "qxWfmScriptCompiler/Lexer.h"
#include "qxWfmScriptCompiler/ParserImpl.h"
#include "qxWfmScriptCompiler/ParserInterface.h"

namespace qxwfmscriptcompiler {

// A parser together with the lexer it reads from. Used by one thread at a time.
class Parser : public ParserInterface {
public:
    Parser(std::shared_ptr<ParserImpl> impl, std::shared_ptr<Lexer> lexer);
    std::unique_ptr<iParseTree> parse(const std::string& text) override;

private:
    std::shared_ptr<ParserImpl> impl_;
    std::shared_ptr<Lexer> lexer_;
};

// Makes the parser of one compiler context; the settings must outlive it.
class ParserFactory {
public:
    virtual ~ParserFactory() = default;
    static std::unique_ptr<ParserInterface> create(const ScriptCompilerSettings& settings);
};

}  // namespace qxwfmscriptcompiler
