#pragma once

#include <cstdint>

#include "qxWfmScriptCompiler/NestingPoliciesInterface.h"

namespace qxwfmscriptcompiler {

// One explicit repeat level, also inside a script whose whole body is a "repeat forever" (that loop is
// entered with enterForeverLoop and does not count). Used by one thread at a time.
class InstructionContainerNestingPolicies : public NestingPoliciesInterface {
public:
    void reset() override;
    void enterProcedure(const iParseTree& node) override;
    void leaveProcedure() override;
    void enterForeverLoop(const iParseTree& node) override;
    void leaveForeverLoop() override;
    void enterLoop(const iParseTree& node) override;
    void leaveLoop() override;
    std::uint32_t errorLine() const override;
    std::uint32_t errorPosition() const override;

private:
    struct Place {
        bool open = false;
        std::uint32_t line = 0;
        std::uint32_t column = 0;
    };
    static Place placeOf(const iParseTree& node);
    const Place& innermost() const;

    Place procedure_;
    Place foreverLoop_;
    Place loop_;
};

}  // namespace qxwfmscriptcompiler
