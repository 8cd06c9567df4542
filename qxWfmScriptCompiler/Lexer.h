#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qxWfmScriptCompiler/LexerInterface.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"
#include "qxWfmScriptCompiler/WordTable.h"

namespace qxwfmscriptcompiler {

// Tokenizer of the script language. Used by one thread at a time; the settings must outlive it.
class Lexer : public LexerInterface {
public:
    explicit Lexer(const ScriptCompilerSettings& settings);

    void setText(const std::string& text) override;
    Token nextToken() override;

private:
    bool atEnd() const { return position_ == text_.size(); }
    unsigned char byteAt(std::size_t position) const { return static_cast<unsigned char>(text_[position]); }
    void advanceColumns(std::size_t count);
    void startNextLine();
    void skipWhiteSpaceAndComments();
    void skipWhiteSpace();
    // From a '/' on: a comment runs to the end of its line.
    void skipComment();
    Token tokenHere(std::int32_t kind) const;
    Token readWord();
    void classifyWord(Token& word) const;

    const ScriptCompilerSettings& settings_;
    WordTable words_;
    std::string text_;
    std::int32_t line_ = 1;
    std::int32_t column_ = 1;
    std::size_t position_ = 0;
};

}  // namespace qxwfmscriptcompiler
