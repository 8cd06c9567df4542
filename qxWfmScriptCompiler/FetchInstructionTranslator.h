/*
 * Declares the last translation step, which appends checked fetch entries to a segment and holds
 * no state of its own beyond a reference to the validator.
 */
#pragma once

#include "qxWfmScriptCompiler/FetchInstructionTranslatorInterface.h"
#include "qxWfmScriptCompiler/InstructionValidatorInterface.h"

namespace qxwfmscriptcompiler {

// Builds the fetch entries of generates and waits. The validator must outlive it.
class FetchInstructionTranslator : public FetchInstructionTranslatorInterface {
public:
    explicit FetchInstructionTranslator(const InstructionValidatorInterface& validator);
    FetchInstructionTranslator(const FetchInstructionTranslator&) = delete;
    FetchInstructionTranslator& operator=(const FetchInstructionTranslator&) = delete;

    void translate(const FetchInstruction& fetch, const std::string& waveformName, std::uint8_t isWait,
                   std::int32_t startOffset, std::int32_t length, std::uint8_t triggerCode,
                   std::uint8_t clearTriggerMask, LoopSegment& segment) const override;
    // Replaces whatever `markers` held; translate uses it to fill the list of each new entry.
    void collectMarkers(const std::vector<std::unique_ptr<MarkerModifier>>& modifiers,
                        std::vector<MarkerEntry>& markers) const override;

private:
    // Not owned. Its checks stop translate by throwing, before the entry is appended.
    const InstructionValidatorInterface& validator_;
};

}  // namespace qxwfmscriptcompiler
