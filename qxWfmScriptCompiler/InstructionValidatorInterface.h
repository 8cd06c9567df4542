#pragma once

#include <cstdint>
#include <vector>

#include "qxWfmScriptCompiler/NestingPoliciesInterface.h"
#include "qxWfmScriptCompiler/ParseTree.h"
#include "qxWfmScriptCompiler/ProcedureRecord.h"

namespace qxwfmscriptcompiler {

// The hardware's rules for scripts. Every check returns normally when its rule holds and otherwise
// raises its error at the node's line and column.
class InstructionValidatorInterface {
public:
    virtual ~InstructionValidatorInterface() = default;
    // Some instruction is a generate, a repeat or a counted wait; the error names the policy's place.
    virtual void checkGeneratesSamples(const InstructionContainer& container,
                                       const NestingPoliciesInterface& policy) const = 0;
    // Answers the subset's length, which must be positive.
    virtual std::int32_t checkSubsetLength(const GenerateInstruction& generate) const = 0;
    virtual void checkNoMarkersInWait(const WaitInstruction& wait) const = 0;
    virtual void checkClearNotLast(const RepeatInstruction& repeat, std::uint8_t pendingClearMask) const = 0;
    virtual void checkLoopIterations(const RepeatInstruction& repeat) const = 0;
    virtual void checkMinimumWait(const WaitInstruction& wait) const = 0;
    virtual void checkMarkersInsideLength(const FetchInstruction& fetch, std::int32_t length,
                                          const std::vector<MarkerEntry>& markers) const = 0;
    virtual void checkMarkerQuantum(const FetchInstruction& fetch,
                                    const std::vector<MarkerEntry>& markers) const = 0;
    virtual void checkLengthQuantum(const FetchInstruction& fetch, std::int32_t length) const = 0;
    virtual void checkStartOffsetQuantum(const FetchInstruction& fetch, std::int32_t offset) const = 0;
    virtual void checkWaitQuantum(const WaitInstruction& wait) const = 0;
};

}  // namespace qxwfmscriptcompiler
