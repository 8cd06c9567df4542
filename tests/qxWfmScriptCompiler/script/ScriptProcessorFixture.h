#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxWfmScriptCompiler/script/ScriptProcessor.h"
#include "qxwgen/script/SequenceInstructionsGenerator.h"
#include "qxwgen/waveform/WaveformEntry.h"
#include "qxwgen/waveform/WaveformTable.h"
#include "tests/qxWfmScriptCompiler/CompilerSettingsFixture.h"

namespace qxtest {

// A script processor wired as the waveform-memory controller wires it, over the geometry of a
// simulated board (16 samples of 16 bits per memory word, instructions of at least 4 samples) and a
// waveform table of its own.
struct ScriptProcessorFixture {
    static qxwgen::HWTraits simulatedTraits(std::uint8_t minimumInstructionLength = 4,
                                            std::uint32_t alignmentQuantum = 1) {
        qxwgen::HWTraits traits;
        traits.minimumInstructionLength = minimumInstructionLength;
        traits.memoryWordBits = 256;
        traits.sampleBits = 16;
        traits.samplesPerMemoryWord = 16;
        traits.minimumWaveformLength = 4;
        traits.alignmentQuantum = alignmentQuantum;
        return traits;
    }

    explicit ScriptProcessorFixture(std::uint8_t minimumInstructionLength = 4,
                                    std::uint32_t alignmentQuantum = 1)
        : traits(simulatedTraits(minimumInstructionLength, alignmentQuantum)),
          settings(engineCompilerSettings(traits.alignmentQuantum, traits.minimumInstructionLength)),
          processor(settings, encoder, traits.minimumInstructionLength) {
        encoder.receiveTraits(traits);
    }

    qxwgen::WaveformMetaData& addWaveform(const std::string& name, std::uint32_t length,
                                          std::uint64_t address = 0) {
        qxwgen::WaveformMetaData& waveform = waveforms.addWaveform(name, length);
        waveform.address = address;
        return waveform;
    }

    // Compiles the text and translates its first script.
    qxwgen::ScriptEntry entryOf(const std::string& text) {
        std::vector<qxwgen::CompiledScript> scripts;
        processor.compile(text, scripts);
        qxwgen::ScriptEntry entry;
        processor.translate(scripts.at(0), waveforms, entry);
        entry.script = scripts.at(0);
        return entry;
    }

    qxwgen::HWTraits traits;
    qxwfmscriptcompiler::ScriptCompilerSettings settings;
    qxwgen::SequenceInstructionsGenerator encoder;
    qxwgen::ScriptProcessor processor;
    qxwgen::WaveformTable<qxwgen::WaveformEntry> waveforms;
};

}  // namespace qxtest
