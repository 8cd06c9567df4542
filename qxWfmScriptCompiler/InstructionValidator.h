/*
 * Checks parse-tree nodes against the hardware's rules, one const method per rule. Values that the
 * caller has worked out, such as a length, a start offset or a marker list, come in as arguments
 * beside the node that supplies the error position. The one data member is a reference to the
 * settings, so the object stores nothing from one check to the next.
 */
#pragma once

#include "qxWfmScriptCompiler/InstructionValidatorInterface.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"

namespace qxwfmscriptcompiler {

// Reads the alignment quantum and the minimum wait length of the settings, which must outlive it.
class InstructionValidator : public InstructionValidatorInterface {
public:
    explicit InstructionValidator(const ScriptCompilerSettings& settings);
    InstructionValidator(const InstructionValidator&) = delete;
    InstructionValidator& operator=(const InstructionValidator&) = delete;

    void checkGeneratesSamples(const InstructionContainer& container,
                               const NestingPoliciesInterface& policy) const override;
    std::int32_t checkSubsetLength(const GenerateInstruction& generate) const override;
    void checkNoMarkersInWait(const WaitInstruction& wait) const override;
    void checkClearNotLast(const RepeatInstruction& repeat, std::uint8_t pendingClearMask) const override;
    void checkLoopIterations(const RepeatInstruction& repeat) const override;
    void checkMinimumWait(const WaitInstruction& wait) const override;
    void checkMarkersInsideLength(const FetchInstruction& fetch, std::int32_t length,
                                  const std::vector<MarkerEntry>& markers) const override;
    void checkMarkerQuantum(const FetchInstruction& fetch,
                            const std::vector<MarkerEntry>& markers) const override;
    void checkLengthQuantum(const FetchInstruction& fetch, std::int32_t length) const override;
    void checkStartOffsetQuantum(const FetchInstruction& fetch, std::int32_t offset) const override;
    void checkWaitQuantum(const WaitInstruction& wait) const override;

private:
    std::uint32_t quantum() const;
    // The value is signed but quantum() is unsigned: where the two meet in one expression, C++
    // converts a negative value to a large unsigned one, such as -1 to 4294967295.
    bool onQuantum(std::int32_t value) const;

    const ScriptCompilerSettings& settings_;
};

}  // namespace qxwfmscriptcompiler
