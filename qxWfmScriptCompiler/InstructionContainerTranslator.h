#pragma once

#include "qxWfmScriptCompiler/InstructionContainerTranslatorInterface.h"
#include "qxWfmScriptCompiler/InstructionTranslatorInterface.h"
#include "qxWfmScriptCompiler/InstructionValidatorInterface.h"
#include "qxWfmScriptCompiler/NestingPoliciesInterface.h"

namespace qxwfmscriptcompiler {

// Cuts an instruction list into segments: the generates and waits around repeats form segments played
// once, each repeat's body one of its own. Used by one thread at a time; everything it refers to must
// outlive it.
class InstructionContainerTranslator : public InstructionContainerTranslatorInterface {
public:
    InstructionContainerTranslator(NestingPoliciesInterface& policy,
                                   InstructionTranslatorInterface& instructionTranslator,
                                   const InstructionValidatorInterface& validator);
    InstructionContainerTranslator(const InstructionContainerTranslator&) = delete;
    InstructionContainerTranslator& operator=(const InstructionContainerTranslator&) = delete;

    void translate(const InstructionContainer& container, std::vector<LoopSegment>& segments) override;
    std::uint8_t pendingClearMask() const override;
    void setPendingClearMask(std::uint8_t mask) override;

private:
    NestingPoliciesInterface& policy_;
    InstructionTranslatorInterface& instructionTranslator_;
    const InstructionValidatorInterface& validator_;
};

}  // namespace qxwfmscriptcompiler
