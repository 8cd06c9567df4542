/*
 * Turns single generates and waits into entries of a segment, and repeats into looped segments. A
 * clear only gathers bits in pendingClearMask_; the next entry takes them through translateFetch,
 * or the next repeat takes them ahead of its body. Checks particular to an instruction run here
 * first, then the fetch translator makes the common ones and appends the entry.
 */
#include "qxWfmScriptCompiler/InstructionTranslator.h"

#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxwfmscriptcompiler {
namespace {

// Trigger index to sequencer trigger code: the start trigger (index 7) is code 1, script triggers and
// the unnamed indexes follow from code 2.
constexpr std::uint8_t kTriggerCodes[] = {2, 3, 4, 5, 6, 7, 8, 1};

// Code 1 gives 0x01 and code 8 gives 0x80, so the start trigger owns the lowest bit. The code must
// be 1 to 8, as triggerCode returns; 0 would make the shift count negative.
std::uint8_t clearBitOf(std::uint8_t triggerCode) {
    return static_cast<std::uint8_t>(1u << (triggerCode - 1));
}

constexpr std::int32_t kWholeWaveform = -1;

}  // namespace

InstructionTranslator::InstructionTranslator(const ScriptCompilerSettings& settings,
                                             NestingPoliciesInterface& policy,
                                             const FetchInstructionTranslatorInterface& fetchTranslator,
                                             const InstructionValidatorInterface& validator)
    : settings_(settings), policy_(policy), fetchTranslator_(fetchTranslator), validator_(validator) {}

// The pending clear bits go with the entry and are then spent.
void InstructionTranslator::translateFetch(const FetchInstruction& fetch, const std::string& waveformName,
                                           std::uint8_t isWait, std::int32_t startOffset, std::int32_t length,
                                           std::uint8_t code, LoopSegment& segment) {
    fetchTranslator_.translate(fetch, waveformName, isWait, startOffset, length, code, pendingClearMask_,
                               segment);
    pendingClearMask_ = 0;
}

void InstructionTranslator::translateGenerate(const GenerateInstruction& generate, LoopSegment& segment) {
    std::int32_t startOffset = 0;
    std::int32_t length = kWholeWaveform;
    if (generate.subset) {
        // Checked first, so that a subset length of -1 is refused here and cannot pass for
        // kWholeWaveform.
        length = validator_.checkSubsetLength(generate);
        startOffset = generate.subset->startOffset;
    }
    translateFetch(generate, generate.waveformName, 0, startOffset, length, 0, segment);
}

void InstructionTranslator::translateWait(const WaitInstruction& wait, LoopSegment& segment) {
    // The minimum goes before the quantum: with a minimum of 16 and a quantum of 4, a wait of 6 is
    // reported as too short, not as misaligned.
    validator_.checkMinimumWait(wait);
    validator_.checkWaitQuantum(wait);
    // The trigger code 0 is one that triggerCode never returns, which keeps a counted wait apart
    // from a wait for a trigger.
    translateFetch(wait, std::string(), 1, 0, wait.sampleCount, 0, segment);
}

void InstructionTranslator::translateWaitUntil(const WaitInstruction& wait, LoopSegment& segment) {
    validator_.checkNoMarkersInWait(wait);
    const std::uint8_t code = triggerCode(wait.triggerIndex);
    // FetchInstructionTranslator holds this length against the quantum as well, so a
    // minimumWaitLength off the quantum would get these waits refused.
    translateFetch(wait, std::string(), 1, 0, static_cast<std::int32_t>(settings_.minimumWaitLength), code,
                   segment);
}

void InstructionTranslator::translateClear(const ClearInstruction& clear) {
    // ORing lets repeated indexes and several clears in a row add up: indexes 7 and 0 give 0x01 |
    // 0x02 = 0x03.
    for (const std::int32_t index : clear.triggerIndexes)
        pendingClearMask_ |= clearBitOf(triggerCode(index));
}

void InstructionTranslator::translateRepeat(const RepeatInstruction& repeat,
                                            InstructionContainerTranslatorInterface& containerTranslator,
                                            std::vector<LoopSegment>& segments) {
    validator_.checkLoopIterations(repeat);
    // Entered before the body is translated, so that a repeat inside it is refused and a body
    // without samples is reported at this repeat.
    policy_.enterLoop(repeat);
    // Taken out before the body is translated; otherwise its first entry would carry the bits and
    // clear the triggers again on each pass.
    const std::uint8_t clearBeforeLoop = std::exchange(pendingClearMask_, 0);
    containerTranslator.translate(repeat, segments);
    policy_.leaveLoop();
    // Each entry spends the bits, so any still set here come from clears behind the body's last
    // entry.
    validator_.checkClearNotLast(repeat, pendingClearMask_);
    // The body holds a generate or a counted wait and no repeat, so its entries opened the last segment.
    if (segments.empty())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    LoopSegment& body = segments.back();
    body.clearMaskBeforeLoop = clearBeforeLoop;
    applyLoopMode(repeat, body);
}

// Only a counted repeat writes loopCount and only an until-trigger repeat writes untilTriggerCode;
// otherwise these fields keep what the segment had.
void InstructionTranslator::applyLoopMode(const RepeatInstruction& repeat, LoopSegment& segment) const {
    switch (repeat.mode) {
        case RepeatInstruction::kCounted:
            segment.loopMode = kLoopCounted;
            segment.loopCount = repeat.count;
            return;
        case RepeatInstruction::kForever:
            segment.loopMode = kLoopForever;
            return;
        case RepeatInstruction::kUntilTrigger:
            segment.loopMode = kLoopUntilTrigger;
            segment.untilTriggerCode = triggerCode(repeat.triggerIndex);
            return;
        default:
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    }
}

std::uint8_t InstructionTranslator::triggerCode(std::int32_t triggerIndex) const {
    if (triggerIndex < 0 || triggerIndex >= static_cast<std::int32_t>(std::size(kTriggerCodes)))
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    return kTriggerCodes[triggerIndex];
}

void InstructionTranslator::setPendingClearMask(std::uint8_t mask) {
    // Replaces the pending bits rather than adding to them.
    pendingClearMask_ = mask;
}

std::uint8_t InstructionTranslator::pendingClearMask() const {
    return pendingClearMask_;
}

}  // namespace qxwfmscriptcompiler
