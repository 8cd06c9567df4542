#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qxWfmScriptCompiler/FetchInstructionTranslator.h"
#include "qxWfmScriptCompiler/InstructionContainerNestingPolicies.h"
#include "qxWfmScriptCompiler/InstructionContainerTranslator.h"
#include "qxWfmScriptCompiler/InstructionTranslator.h"
#include "qxWfmScriptCompiler/InstructionValidator.h"
#include "qxWfmScriptCompiler/ParserInterface.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"
#include "qxWfmScriptCompiler/SequenceGenerator.h"
#include "qxWfmScriptCompiler/script/ScriptEntry.h"
#include "qxwgen/script/SequenceInstructionsGeneratorInterface.h"
#include "qxwgen/waveform/WaveformFinderInterface.h"

namespace qxwgen {

// Turns script texts into compiled scripts and compiled scripts into sequencer instructions. Owned by
// the waveform-memory controller and used in its thread under the driver's session lock; the settings
// and the encoder must outlive it. Compiling and translating take time linear in the script's length.
class ScriptProcessor {
public:
    ScriptProcessor(const qxwfmscriptcompiler::ScriptCompilerSettings& settings,
                    SequenceInstructionsGeneratorInterface& encoder, std::uint32_t minimumInstructionLength);
    ScriptProcessor(const ScriptProcessor&) = delete;
    ScriptProcessor& operator=(const ScriptProcessor&) = delete;

    // Replaces out with the scripts of the text, in text order; on an error out is unchanged.
    void compile(const std::string& text, std::vector<CompiledScript>& out);
    // Binds the script's waveforms and fills the entry's instructions and lengths. On an error the
    // entry is left partly filled for the caller to discard.
    void translate(CompiledScript& script, WaveformFinderInterface& finder, ScriptEntry& entry);

private:
    struct FetchRange {
        std::uint32_t sampleCount;
        std::uint64_t byteAddress;
    };

    std::uint64_t translateSegment(CompiledSegment& segment, WaveformFinderInterface& finder,
                                   ScriptEntry& entry);
    FetchRange rangeOf(const CompiledFetch& fetch) const;
    void checkMarkers(const CompiledFetch& fetch, std::uint32_t sampleCount) const;
    std::uint64_t appendFetches(const CompiledFetch& fetch, ScriptEntry& entry);

    qxwfmscriptcompiler::InstructionContainerNestingPolicies policies_;
    std::unique_ptr<qxwfmscriptcompiler::ParserInterface> parser_;
    qxwfmscriptcompiler::InstructionValidator validator_;
    qxwfmscriptcompiler::FetchInstructionTranslator fetchTranslator_;
    qxwfmscriptcompiler::InstructionTranslator instructionTranslator_;
    qxwfmscriptcompiler::InstructionContainerTranslator containerTranslator_;
    qxwfmscriptcompiler::SequenceGenerator sequenceGenerator_;
    SequenceInstructionsGeneratorInterface& encoder_;
    std::uint32_t minimumInstructionLength_;
};

}  // namespace qxwgen
