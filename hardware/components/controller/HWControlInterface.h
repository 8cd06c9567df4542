#pragma once

#include <cstdint>
#include <string>

#include "qxWfmScriptCompiler/script/ScriptTableInterface.h"
#include "qxwgen/download/DataWrapperInterface.h"
#include "qxwgen/hwControl/DownloadFifoConfiguration.h"
#include "qxwgen/hwControl/GenerationSettings.h"
#include "qxwgen/hwControl/HWTraits.h"

namespace qxwgen {

// The waveform-memory controller of one generation instance (one channel): onboard waveform memory,
// the download of samples and sequencer instructions, scripts, generation settings and generation
// state. Names are waveform or script names, compared ignoring case. Used by its engine in the caller's
// thread under the driver's session lock.
class HWControlInterface {
public:
    virtual ~HWControlInterface() = default;

    // With refresh the traits are read from the board first.
    virtual void getHWTraits(HWTraits& traits, bool refresh) = 0;
    virtual std::uint32_t getMemoryWordCount() = 0;
    virtual std::uint64_t getLargestFreeBlockSamples() = 0;
    // Sends the settings block to the board and keeps the settings.
    virtual void receiveSettings(const GenerationSettings& settings) = 0;
    virtual void receiveFullSettings(const GenerationSettings& settings) = 0;
    virtual void provideSettings(GenerationSettings& settings) = 0;
    virtual void configureGeneration(bool flag) = 0;
    virtual void setDownloadFifoConfiguration(const DownloadFifoConfiguration& config) = 0;
    virtual void startDownloadFifo() = 0;
    // Refused (0xBFFA8292) while no script is loaded.
    virtual void initiateGeneration() = 0;
    virtual void resetGeneration() = 0;
    virtual void abortGeneration() = 0;
    virtual void queryGenerationDone(bool& done) = 0;
    virtual void queryDataUnderflow(bool& underflow) = 0;
    // Raises a data underflow (0xBFFA8293); else whether generation is done.
    virtual bool checkGenerationDone() = 0;
    // A name that is empty, breaks the name rules, cannot stand in a script or is taken is refused before any
    // memory is taken, as is a size the memory cannot hold.
    virtual void allocateWaveform(const std::string& name, std::uint32_t sampleCount) = 0;
    // relativeTo 0: from the waveform's start; 1: from the current write position.
    virtual void setWritePosition(const std::string& name, std::int32_t relativeTo, std::int32_t offset) = 0;
    virtual bool containsWaveform(const std::string& name) = 0;
    virtual void writeWaveform(const std::string& name, DataWrapperInterface& data, std::int32_t timeoutMs,
                               bool allocateIfMissing) = 0;
    virtual void deleteWaveform(const std::string& name) = 0;
    // Also deletes every script.
    virtual void deleteAllWaveforms() = 0;
    virtual void deleteAllScripts() = 0;
    // Compiles the text and stores each script of it as written by `origin`, replacing scripts of the same
    // origin and names.
    virtual void writeScript(const std::string& text, ScriptOrigin origin) = 0;
    virtual void deleteScript(const std::string& name) = 0;
    // Makes the script the loaded one, downloading its instructions unless they are in the board
    // already; an empty name loads none.
    virtual void loadScript(const std::string& name, ScriptOrigin origin, std::uint32_t& finiteLength) = 0;
    virtual ScriptTableInterface& getScriptTable() = 0;
    virtual bool isStreamingWaveform(const std::string& name) = 0;
    // Samples that can be written into the waveform `name` now: while the board generates and streams it,
    // what the board's stream has free; otherwise what is left of it after its write position. An empty
    // name or one the table lacks raises 0xBFFA829D.
    virtual std::uint64_t getStreamingSpaceAvailable(const std::string& name) = 0;
    virtual void provideFullSettings(GenerationSettings& settings) = 0;
};

}  // namespace qxwgen
