#pragma once

#include <vector>

#include "qxWfmScriptCompiler/InstructionContainerTranslatorInterface.h"
#include "qxWfmScriptCompiler/InstructionValidatorInterface.h"
#include "qxWfmScriptCompiler/NestingPoliciesInterface.h"
#include "qxWfmScriptCompiler/ParseTree.h"
#include "qxWfmScriptCompiler/ProcedureRecord.h"

namespace qxwfmscriptcompiler {

// Walks a parse tree script by script into procedure records. Each script starts afresh (nesting
// places, pending clear bits), so a failed run leaves nothing behind for the next. Used by one thread at
// a time; everything it refers to must outlive it.
class SequenceGenerator {
public:
    SequenceGenerator(NestingPoliciesInterface& policy,
                      InstructionContainerTranslatorInterface& containerTranslator,
                      const InstructionValidatorInterface& validator);
    SequenceGenerator(const SequenceGenerator&) = delete;
    SequenceGenerator& operator=(const SequenceGenerator&) = delete;
    virtual ~SequenceGenerator() = default;

    // One record per script of the tree, whose root must be a ProcedureCollection (else std::bad_cast).
    virtual void generate(const iParseTree& tree, std::vector<ProcedureRecord>& records);
    virtual void generateProcedure(const NamedProcedure& procedure, ProcedureRecord& record);

private:
    static const RepeatInstruction* wholeBodyForeverLoop(const NamedProcedure& procedure);
    NestingPoliciesInterface& policy_;
    InstructionContainerTranslatorInterface& containerTranslator_;
    const InstructionValidatorInterface& validator_;
};

}  // namespace qxwfmscriptcompiler
