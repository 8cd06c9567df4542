/*
 * Remembers where the open procedure, forever loop and repeat began, so that a refusal can be
 * placed at the innermost of them. Each enter call records a place and the matching leave call
 * clears it, so the calls must come in pairs.
 */
#include "qxWfmScriptCompiler/InstructionContainerNestingPolicies.h"

#include "qxWfmScriptCompiler/ScriptCompilerErrors.h"

namespace qxwfmscriptcompiler {

InstructionContainerNestingPolicies::Place InstructionContainerNestingPolicies::placeOf(
    const iParseTree& node) {
    return {true, static_cast<std::uint32_t>(node.line), static_cast<std::uint32_t>(node.column)};
}

void InstructionContainerNestingPolicies::reset() {
    *this = InstructionContainerNestingPolicies();
}

void InstructionContainerNestingPolicies::enterProcedure(const iParseTree& node) {
    procedure_ = placeOf(node);
}

void InstructionContainerNestingPolicies::leaveProcedure() {
    procedure_ = {};
}

void InstructionContainerNestingPolicies::enterForeverLoop(const iParseTree& node) {
    foreverLoop_ = placeOf(node);
}

void InstructionContainerNestingPolicies::leaveForeverLoop() {
    foreverLoop_ = {};
}

void InstructionContainerNestingPolicies::enterLoop(const iParseTree& node) {
    // A single slot holds the repeat, so a second enterLoop before leaveLoop is refused, at the
    // position of the inner repeat.
    if (loop_.open) {
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorRepeatLoopNestingTooDeepInScript, node.line,
                       node.column);
    }
    loop_ = placeOf(node);
}

void InstructionContainerNestingPolicies::leaveLoop() {
    loop_ = {};
}

const InstructionContainerNestingPolicies::Place& InstructionContainerNestingPolicies::innermost() const {
    return loop_.open ? loop_ : foreverLoop_.open ? foreverLoop_ : procedure_;
}

std::uint32_t InstructionContainerNestingPolicies::errorLine() const {
    return innermost().line;
}

std::uint32_t InstructionContainerNestingPolicies::errorPosition() const {
    return innermost().column;
}

}  // namespace qxwfmscriptcompiler
