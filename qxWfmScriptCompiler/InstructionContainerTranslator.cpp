/*
 * Walks an instruction list in order, hands each instruction to the instruction translator by its
 * kind and decides which segment the result joins. Generates and waits in a row share a segment. A
 * repeat comes back into translate for its body, so the two translators call each other, and the
 * nesting policy bounds the depth.
 */
#include "qxWfmScriptCompiler/InstructionContainerTranslator.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "qxWfmScriptCompiler/Token.h"

namespace qxwfmscriptcompiler {

InstructionContainerTranslator::InstructionContainerTranslator(
    NestingPoliciesInterface& policy, InstructionTranslatorInterface& instructionTranslator,
    const InstructionValidatorInterface& validator)
    : policy_(policy), instructionTranslator_(instructionTranslator), validator_(validator) {}

void InstructionContainerTranslator::translate(const InstructionContainer& container,
                                               std::vector<LoopSegment>& segments) {
    // Runs before a segment is made, so a refused list adds none.
    validator_.checkGeneratesSamples(container, policy_);
    bool newSegmentDue = true;
    // Opening on demand spares a list that begins with a repeat an empty segment. The reference
    // must be used at once, since later growth of the vector can invalidate it.
    const auto openSegment = [&]() -> LoopSegment& {
        if (newSegmentDue)
            segments.emplace_back();
        newSegmentDue = false;
        return segments.back();
    };
    for (const auto& instruction : container.instructions) {
        switch (instruction->kind) {
            case kGenerateKeyword:
                instructionTranslator_.translateGenerate(
                    dynamic_cast<const GenerateInstruction&>(*instruction), openSegment());
                break;
            case kRepeatKeyword:
                instructionTranslator_.translateRepeat(dynamic_cast<const RepeatInstruction&>(*instruction),
                                                       *this, segments);
                // The last segment now belongs to the repeat and would loop whatever joined it.
                // Generate, generate, repeat, generate thus gives three segments: the first two
                // together, the body, and the last alone.
                newSegmentDue = true;
                break;
            case kWaitKeyword: {
                const auto& wait = dynamic_cast<const WaitInstruction&>(*instruction);
                if (wait.untilTrigger)
                    instructionTranslator_.translateWaitUntil(wait, openSegment());
                else
                    instructionTranslator_.translateWait(wait, openSegment());
                break;
            }
            case kClearKeyword:
                // Opens no segment and leaves newSegmentDue alone, so generates on both sides of a
                // clear stay in one segment.
                instructionTranslator_.translateClear(dynamic_cast<const ClearInstruction&>(*instruction));
                break;
            default:
                QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
        }
    }
}

std::uint8_t InstructionContainerTranslator::pendingClearMask() const {
    return instructionTranslator_.pendingClearMask();
}

void InstructionContainerTranslator::setPendingClearMask(std::uint8_t mask) {
    instructionTranslator_.setPendingClearMask(mask);
}

}  // namespace qxwfmscriptcompiler
