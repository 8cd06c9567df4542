#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qxWfmScriptCompiler/LexerInterface.h"
#include "qxWfmScriptCompiler/ParseTree.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"

namespace qxwfmscriptcompiler {

// Recursive-descent parser of the script language, one token of look-ahead. It checks the grammar and
// bounds the nesting of repeats (the sequencer plays at most a whole-script "repeat forever" around one
// more level), so its recursion stays shallow for any text. Used by one thread at a time; the lexer and
// the settings must outlive it.
class ParserImpl {
public:
    // The deepest nesting of repeats that can ever be played.
    static constexpr std::size_t kDeepestRepeatNesting = 2;

    ParserImpl(LexerInterface& lexer, const ScriptCompilerSettings& settings);
    virtual ~ParserImpl();

    virtual std::unique_ptr<iParseTree> parse(const std::string& text);

private:
    struct OpenRepeat {
        std::int32_t line;
        std::int32_t column;
        bool mayBeWholeScriptLoop;  // a "repeat forever" that begins a script's body
    };

    template <class Node>
    std::unique_ptr<Node> makeNodeHere() const;
    void advance();
    void expect(std::int32_t kind, const char* text);
    [[noreturn]] void raiseKeywordExpected(const std::string& possibleKeywords) const;
    std::string takeName();
    std::int32_t takeNumber();
    std::int32_t takeTriggerName();

    std::unique_ptr<NamedProcedure> parseProcedure();
    void parseInstructionList(InstructionContainer& container, bool isScriptBody);
    bool startsInstruction() const;
    std::unique_ptr<Instruction> parseInstruction(bool beginsScriptBody);
    std::unique_ptr<Instruction> parseGenerate();
    std::unique_ptr<SubsetModifier> parseSubset();
    void parseMarkers(FetchInstruction& fetch);
    std::unique_ptr<Instruction> parseWait();
    std::unique_ptr<Instruction> parseRepeat(bool beginsScriptBody);
    void refuseDeeperRepeat() const;
    std::unique_ptr<Instruction> parseClear();

    LexerInterface& lexer_;
    const ScriptCompilerSettings& settings_;
    Token current_;
    std::vector<OpenRepeat> openRepeats_;
};

}  // namespace qxwfmscriptcompiler
