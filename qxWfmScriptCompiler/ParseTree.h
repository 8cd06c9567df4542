#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The parse tree of a script text. Code that walks it tells nodes apart by `kind` and run-time type
// tests; every node owns its children. The parser bounds how deeply repeats nest, so walking and
// destroying a tree never recurses deeply.
namespace qxwfmscriptcompiler {

class iParseTree {
public:
    virtual ~iParseTree();
    std::int32_t line = 0;  // of the node's first token
    std::int32_t column = 0;
};

class Instruction : public virtual iParseTree {
public:
    ~Instruction() override;
    std::int32_t kind = 0;  // the token kind of its keyword: generate, repeat, wait or clear
};

class InstructionContainer : public virtual iParseTree {
public:
    ~InstructionContainer() override;
    std::vector<std::unique_ptr<Instruction>> instructions;
};

class NamedProcedure : public virtual InstructionContainer {
public:
    ~NamedProcedure() override;
    std::string name;  // as written
};

class ProcedureCollection : public virtual iParseTree {
public:
    ~ProcedureCollection() override;
    std::vector<std::unique_ptr<NamedProcedure>> procedures;
};

class SubsetModifier : public virtual iParseTree {
public:
    ~SubsetModifier() override;
    std::int32_t startOffset = 0;
    std::int32_t length = 0;
};

class MarkerModifier : public virtual iParseTree {
public:
    ~MarkerModifier() override;
    std::int32_t markerIndex = 0;
    std::vector<std::int32_t> positions;  // in script order
};

class FetchInstruction : public virtual Instruction {
public:
    ~FetchInstruction() override;
    std::vector<std::unique_ptr<MarkerModifier>> markers;
};

class GenerateInstruction : public FetchInstruction {
public:
    ~GenerateInstruction() override;
    std::string waveformName;  // as written
    std::unique_ptr<SubsetModifier> subset;
};

class WaitInstruction : public FetchInstruction {
public:
    ~WaitInstruction() override;
    std::int32_t untilTrigger = 0;  // 1 for "wait until", 0 for a sample count
    std::int32_t triggerIndex = 0;
    std::int32_t sampleCount = 0;
};

class RepeatInstruction : public virtual Instruction, public virtual InstructionContainer {
public:
    enum Mode : std::int32_t { kCounted = 1, kForever = 2, kUntilTrigger = 3 };
    ~RepeatInstruction() override;
    std::int32_t mode = kCounted;
    std::int32_t count = 0;
    std::int32_t triggerIndex = 0;
};

class ClearInstruction : public virtual Instruction {
public:
    ~ClearInstruction() override;
    std::vector<std::int32_t> triggerIndexes;  // in script order
};

}  // namespace qxwfmscriptcompiler
