/*
 * Turns a parsed script collection into procedure records, each at the index of its script. For
 * each script the nesting policy is entered, the container translator fills the segments, and the
 * policy is left again. A script whose body is a single endless loop has that loop's body
 * translated directly, with the endlessness kept as a flag on the record.
 */
#include "qxWfmScriptCompiler/SequenceGenerator.h"

#include "qxWfmScriptCompiler/Token.h"

namespace qxwfmscriptcompiler {

SequenceGenerator::SequenceGenerator(NestingPoliciesInterface& policy,
                                     InstructionContainerTranslatorInterface& containerTranslator,
                                     const InstructionValidatorInterface& validator)
    : policy_(policy), containerTranslator_(containerTranslator), validator_(validator) {}

void SequenceGenerator::generate(const iParseTree& tree, std::vector<ProcedureRecord>& records) {
    const auto& collection = dynamic_cast<const ProcedureCollection&>(tree);
    // Records already in the vector are overwritten by generateProcedure. If a script throws,
    // those before it are already filled.
    records.resize(collection.procedures.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        generateProcedure(*collection.procedures[i], records[i]);
}

const RepeatInstruction* SequenceGenerator::wholeBodyForeverLoop(const NamedProcedure& procedure) {
    // The size test comes first, so front() is not called on an empty body.
    if (procedure.instructions.size() != 1 || procedure.instructions.front()->kind != kRepeatKeyword)
        return nullptr;
    const auto& repeat = dynamic_cast<const RepeatInstruction&>(*procedure.instructions.front());
    return repeat.mode == RepeatInstruction::kForever ? &repeat : nullptr;
}

void SequenceGenerator::generateProcedure(const NamedProcedure& procedure, ProcedureRecord& record) {
    policy_.reset();
    policy_.enterProcedure(procedure);
    containerTranslator_.setPendingClearMask(0);
    record = ProcedureRecord();
    record.name = procedure.name;
    if (const RepeatInstruction* loop = wholeBodyForeverLoop(procedure)) {
        record.loopsForever = true;
        policy_.enterForeverLoop(*loop);
        containerTranslator_.translate(*loop, record.segments);
        // The mask is read after translate, when it shows what the loop's body left pending.
        validator_.checkClearNotLast(*loop, containerTranslator_.pendingClearMask());
        policy_.leaveForeverLoop();
    } else {
        containerTranslator_.translate(procedure, record.segments);
    }
    policy_.leaveProcedure();
}

}  // namespace qxwfmscriptcompiler
