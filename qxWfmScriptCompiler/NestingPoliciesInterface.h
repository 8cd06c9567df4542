#pragma once

#include <cstdint>

#include "qxWfmScriptCompiler/ParseTree.h"

namespace qxwfmscriptcompiler {

// Where the script, its whole-body forever loop and the current repeat start, for error reports; and
// the depth to which repeats may nest.
class NestingPoliciesInterface {
public:
    virtual ~NestingPoliciesInterface() = default;
    virtual void reset() = 0;
    virtual void enterProcedure(const iParseTree& node) = 0;
    virtual void leaveProcedure() = 0;
    virtual void enterForeverLoop(const iParseTree& node) = 0;
    virtual void leaveForeverLoop() = 0;
    // Raises 0xBFFA82C8 at the node when a repeat is already open.
    virtual void enterLoop(const iParseTree& node) = 0;
    virtual void leaveLoop() = 0;
    // The innermost recorded place: the open repeat, else the forever loop, else the script.
    virtual std::uint32_t errorLine() const = 0;
    virtual std::uint32_t errorPosition() const = 0;
};

}  // namespace qxwfmscriptcompiler
