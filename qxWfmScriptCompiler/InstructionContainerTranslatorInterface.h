#pragma once

#include <cstdint>
#include <vector>

#include "qxWfmScriptCompiler/ParseTree.h"
#include "qxWfmScriptCompiler/ProcedureRecord.h"

namespace qxwfmscriptcompiler {

class InstructionContainerTranslatorInterface {
public:
    virtual ~InstructionContainerTranslatorInterface() = default;
    // Appends the segments of an instruction list.
    virtual void translate(const InstructionContainer& container, std::vector<LoopSegment>& segments) = 0;
    // The clear bits not yet carried by an entry or a loop (those of the instruction translator).
    virtual std::uint8_t pendingClearMask() const = 0;
    virtual void setPendingClearMask(std::uint8_t mask) = 0;
};

}  // namespace qxwfmscriptcompiler
