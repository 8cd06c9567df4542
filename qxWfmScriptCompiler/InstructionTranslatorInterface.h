#pragma once

#include <cstdint>
#include <vector>

#include "qxWfmScriptCompiler/InstructionContainerTranslatorInterface.h"
#include "qxWfmScriptCompiler/ParseTree.h"
#include "qxWfmScriptCompiler/ProcedureRecord.h"

namespace qxwfmscriptcompiler {

class InstructionTranslatorInterface {
public:
    virtual ~InstructionTranslatorInterface() = default;
    virtual void translateGenerate(const GenerateInstruction& generate, LoopSegment& segment) = 0;
    // The repeat's body becomes a segment of its own, translated by `containerTranslator`.
    virtual void translateRepeat(const RepeatInstruction& repeat,
                                 InstructionContainerTranslatorInterface& containerTranslator,
                                 std::vector<LoopSegment>& segments) = 0;
    virtual void translateWaitUntil(const WaitInstruction& wait, LoopSegment& segment) = 0;
    virtual void translateWait(const WaitInstruction& wait, LoopSegment& segment) = 0;
    // Emits nothing: the clear bits travel with the next entry or loop.
    virtual void translateClear(const ClearInstruction& clear) = 0;
    // The sequencer's code of a trigger index 0 to 7.
    virtual std::uint8_t triggerCode(std::int32_t triggerIndex) const = 0;
    virtual void setPendingClearMask(std::uint8_t mask) = 0;
    virtual std::uint8_t pendingClearMask() const = 0;
};

}  // namespace qxwfmscriptcompiler
