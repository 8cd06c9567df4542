/*
 * Holds the rules that instructions must meet; each check returns when its rule holds and
 * otherwise throws a compiler error at a line and column of the script. The object only reads the
 * settings, but some checks lean on earlier steps: markers must be sorted before they are held
 * against a length, and a subset length must be refused by checkSubsetLength first, since the
 * quantum check lets values of 0 or less pass.
 */
#include "qxWfmScriptCompiler/InstructionValidator.h"

#include <algorithm>

#include "qxWfmScriptCompiler/ScriptCompilerErrors.h"
#include "qxWfmScriptCompiler/Token.h"

namespace qxwfmscriptcompiler {
namespace {

// A wait until a trigger has no sample count and a clear emits nothing, so neither counts. A
// repeat counts without a look inside, because its body goes through the same check when it is
// translated.
bool generatesSamples(const Instruction& instruction) {
    if (instruction.kind == kWaitKeyword)
        return dynamic_cast<const WaitInstruction&>(instruction).untilTrigger == 0;
    return instruction.kind == kGenerateKeyword || instruction.kind == kRepeatKeyword;
}

// Keeps the 32 bits and reads them as unsigned: -1 becomes 4294967295.
std::uint32_t asUnsigned(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

InstructionValidator::InstructionValidator(const ScriptCompilerSettings& settings) : settings_(settings) {}

// A quantum of 0 would divide by zero; it constrains nothing, like 1.
std::uint32_t InstructionValidator::quantum() const {
    return std::max(settings_.alignmentQuantum, 1u);
}

bool InstructionValidator::onQuantum(std::int32_t value) const {
    // With a quantum of 4, 12 passes and 10 does not; 0 passes with any quantum. A negative value
    // is judged as that value plus 2^32.
    return asUnsigned(value) % quantum() == 0;
}

void InstructionValidator::checkGeneratesSamples(const InstructionContainer& container,
                                                 const NestingPoliciesInterface& policy) const {
    const auto& instructions = container.instructions;
    // An empty list holds no such instruction either and is refused too.
    if (std::any_of(instructions.begin(), instructions.end(),
                    [](const auto& i) { return generatesSamples(*i); }))
        return;
    // The position is that of the innermost open repeat, forever loop or procedure, since an empty
    // list has no instruction to point at.
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorLoopOrProcedureWithNoSamplesGenerated,
                   static_cast<std::int32_t>(policy.errorLine()),
                   static_cast<std::int32_t>(policy.errorPosition()));
}

std::int32_t InstructionValidator::checkSubsetLength(const GenerateInstruction& generate) const {
    // The generate must have a subset; translateGenerate tests for one before it calls.
    const std::int32_t length = generate.subset->length;
    if (length <= 0)
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorInvalidSubsetLengthInScript, generate.line,
                       generate.column);
    return length;
}

void InstructionValidator::checkNoMarkersInWait(const WaitInstruction& wait) const {
    if (!wait.markers.empty())
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorMarkerNotSupportedInWait, wait.line, wait.column);
}

void InstructionValidator::checkClearNotLast(const RepeatInstruction& repeat,
                                             std::uint8_t pendingClearMask) const {
    if (pendingClearMask == 0)
        return;
    // There is a last instruction, because checkGeneratesSamples has already refused an empty
    // body. It is a clear, since a generate or wait in that place would have used up the bits.
    const Instruction& last = *repeat.instructions.back();
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorClearIsLastInstructionOfLoopInScript, last.line,
                   last.column);
}

void InstructionValidator::checkLoopIterations(const RepeatInstruction& repeat) const {
    // The count matters in counted mode only, where 1 passes and 0 is refused.
    if (repeat.mode == RepeatInstruction::kCounted && repeat.count < 1)
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorInvalidLoopIterationsInScript, repeat.line,
                       repeat.column);
}

void InstructionValidator::checkMinimumWait(const WaitInstruction& wait) const {
    // Equal is enough: with a minimum of 16, 16 passes and 15 is refused.
    if (asUnsigned(wait.sampleCount) >= settings_.minimumWaitLength)
        return;
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorNumSampsToWaitNotGreaterThanMinWaitLengthInScript,
                   wait.line, wait.column, [&](qxerr::ElaborationBuilder& builder) {
                       builder.addUsageUInt32("kUsageTypeNumberOfSamplesToWait", asUnsigned(wait.sampleCount))
                           .addUsageUInt32("kUsageTypeValMustBeGreaterThanOrEqualTo",
                                           settings_.minimumWaitLength);
                   });
}

void InstructionValidator::checkMarkersInsideLength(const FetchInstruction& fetch, std::int32_t length,
                                                    const std::vector<MarkerEntry>& markers) const {
    // The markers ascend, so the last one speaks for all of them. With a length of 64, position 63
    // passes and 64 is refused.
    if (!markers.empty() && markers.back().position >= length)
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorMarkerPositionOutsideSubsetInScript, fetch.line,
                       fetch.column);
}

void InstructionValidator::checkMarkerQuantum(const FetchInstruction& fetch,
                                              const std::vector<MarkerEntry>& markers) const {
    // As the markers ascend, the one found and reported is the lowest position off the quantum.
    const auto offQuantum = std::find_if(markers.begin(), markers.end(), [&](const MarkerEntry& marker) {
        return !onQuantum(marker.position);
    });
    if (offQuantum == markers.end())
        return;
    // A quantum of 0 or 1 refuses nothing, so the raw setting reported here is the very quantum
    // that was applied.
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorMarkerPositionNotMultipleOfQuantum, fetch.line,
                   fetch.column, [&](qxerr::ElaborationBuilder& builder) {
                       builder.addUsageInt32("kUsageTypeMarkerPosition", offQuantum->position)
                           .addUsageUInt32("kUsageTypeAlignmentQuantum", settings_.alignmentQuantum);
                   });
}

void InstructionValidator::checkLengthQuantum(const FetchInstruction& fetch, std::int32_t length) const {
    // A length of -1 means the whole waveform and is no number to test.
    if (length <= 0 || onQuantum(length))
        return;
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorSubsetLengthNotMultipleOfQuantum, fetch.line,
                   fetch.column, [&](qxerr::ElaborationBuilder& builder) {
                       builder.addUsageInt32("kUsageTypeSubsetLength", length)
                           .addUsageUInt32("kUsageTypeAlignmentQuantum", settings_.alignmentQuantum);
                   });
}

void InstructionValidator::checkStartOffsetQuantum(const FetchInstruction& fetch, std::int32_t offset) const {
    // Waits and generates without a subset come with offset 0, which passes with any quantum.
    if (onQuantum(offset))
        return;
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorStartOffsetNotMultipleOfQuantum, fetch.line,
                   fetch.column, [&](qxerr::ElaborationBuilder& builder) {
                       builder.addUsageUInt32("kUsageTypeSubsetStartOffset", asUnsigned(offset))
                           .addUsageUInt32("kUsageTypeAlignmentQuantum", settings_.alignmentQuantum);
                   });
}

void InstructionValidator::checkWaitQuantum(const WaitInstruction& wait) const {
    // translateWait calls this ahead of the fetch checks, so a misaligned wait gets its own error
    // instead of the one for a subset length.
    if (onQuantum(wait.sampleCount))
        return;
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorNumSamplesToWaitNotMultipleOfQuantum, wait.line,
                   wait.column, [&](qxerr::ElaborationBuilder& builder) {
                       builder.addUsageUInt32("kUsageTypeNumberOfSamplesToWait", asUnsigned(wait.sampleCount))
                           .addUsageUInt32("kUsageTypeAlignmentQuantum", settings_.alignmentQuantum);
                   });
}

}  // namespace qxwfmscriptcompiler
