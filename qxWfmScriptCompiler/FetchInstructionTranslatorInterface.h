#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qxWfmScriptCompiler/ParseTree.h"
#include "qxWfmScriptCompiler/ProcedureRecord.h"

namespace qxwfmscriptcompiler {

class FetchInstructionTranslatorInterface {
public:
    virtual ~FetchInstructionTranslatorInterface() = default;
    // Builds the entry of a generate or a wait with the fetch's markers, checks it and appends it to the
    // segment. A length of -1 plays the whole waveform.
    virtual void translate(const FetchInstruction& fetch, const std::string& waveformName,
                           std::uint8_t isWait, std::int32_t startOffset, std::int32_t length,
                           std::uint8_t triggerCode, std::uint8_t clearTriggerMask,
                           LoopSegment& segment) const = 0;
    // The markers of the modifiers, ascending by position, one entry per position.
    virtual void collectMarkers(const std::vector<std::unique_ptr<MarkerModifier>>& modifiers,
                                std::vector<MarkerEntry>& markers) const = 0;
};

}  // namespace qxwfmscriptcompiler
