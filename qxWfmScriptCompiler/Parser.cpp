/*
 * Joins a lexer and the parser that reads from it into one object and passes each text on to that
 * parser.
 */
#include "qxWfmScriptCompiler/Parser.h"

#include <utility>

namespace qxwfmscriptcompiler {

Parser::Parser(std::shared_ptr<ParserImpl> impl, std::shared_ptr<Lexer> lexer)
    : impl_(std::move(impl)), lexer_(std::move(lexer)) {}

std::unique_ptr<iParseTree> Parser::parse(const std::string& text) {
    return impl_->parse(text);
}

std::unique_ptr<ParserInterface> ParserFactory::create(const ScriptCompilerSettings& settings) {
    auto lexer = std::make_shared<Lexer>(settings);
    // The implementation holds the lexer by reference, so Parser must own both.
    auto impl = std::make_shared<ParserImpl>(*lexer, settings);
    return std::make_unique<Parser>(std::move(impl), std::move(lexer));
}

}  // namespace qxwfmscriptcompiler
