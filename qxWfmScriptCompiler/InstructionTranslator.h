/*
 * Declares the step between the container translator, which walks instruction lists, and the fetch
 * translator, which builds entries. Instructions must be passed to one instance in script order,
 * because the pending clear bits travel from one call to the next; a caller can also read or
 * replace those bits directly.
 */
#pragma once

#include <cstdint>
#include <string>

#include "qxWfmScriptCompiler/FetchInstructionTranslatorInterface.h"
#include "qxWfmScriptCompiler/InstructionTranslatorInterface.h"
#include "qxWfmScriptCompiler/InstructionValidatorInterface.h"
#include "qxWfmScriptCompiler/NestingPoliciesInterface.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"

namespace qxwfmscriptcompiler {

// Translates single instructions. Keeps the clear bits of "clear" instructions until an entry or a
// loop takes them. Used by one thread at a time; everything it refers to must outlive it.
class InstructionTranslator : public InstructionTranslatorInterface {
public:
    InstructionTranslator(const ScriptCompilerSettings& settings, NestingPoliciesInterface& policy,
                          const FetchInstructionTranslatorInterface& fetchTranslator,
                          const InstructionValidatorInterface& validator);
    // A copy would hold pending bits of its own, and a clear given to one would miss the entries
    // made by the other.
    InstructionTranslator(const InstructionTranslator&) = delete;
    InstructionTranslator& operator=(const InstructionTranslator&) = delete;

    void translateGenerate(const GenerateInstruction& generate, LoopSegment& segment) override;
    // The container translator comes as an argument because it is itself built on an instruction
    // translator; taking it in the constructor would make construction circular.
    void translateRepeat(const RepeatInstruction& repeat,
                         InstructionContainerTranslatorInterface& containerTranslator,
                         std::vector<LoopSegment>& segments) override;
    void translateWaitUntil(const WaitInstruction& wait, LoopSegment& segment) override;
    void translateWait(const WaitInstruction& wait, LoopSegment& segment) override;
    void translateClear(const ClearInstruction& clear) override;
    std::uint8_t triggerCode(std::int32_t triggerIndex) const override;
    void setPendingClearMask(std::uint8_t mask) override;
    std::uint8_t pendingClearMask() const override;

private:
    // The common path of generates and both kinds of wait, and the place where an entry uses up
    // the pending bits.
    void translateFetch(const FetchInstruction& fetch, const std::string& waveformName, std::uint8_t isWait,
                        std::int32_t startOffset, std::int32_t length, std::uint8_t code,
                        LoopSegment& segment);
    void applyLoopMode(const RepeatInstruction& repeat, LoopSegment& segment) const;

    // Bit (code - 1) is set for each trigger still to be cleared; 0 means nothing is pending.
    std::uint8_t pendingClearMask_ = 0;
    const ScriptCompilerSettings& settings_;
    NestingPoliciesInterface& policy_;
    const FetchInstructionTranslatorInterface& fetchTranslator_;
    const InstructionValidatorInterface& validator_;
};

}  // namespace qxwfmscriptcompiler
