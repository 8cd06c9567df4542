#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hardware/components/controller/HWControlInterface.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"
#include "qxWfmScriptCompiler/script/ScriptProcessor.h"
#include "qxwgen/download/DownloadManager.h"
#include "qxwgen/download/StepwiseWriteInterface.h"
#include "qxwgen/hwControl/HWTraitProviderInterface.h"
#include "qxwgen/hwControl/MemoryBlockManager.h"
#include "qxwgen/hwControl/SettingProviderInterface.h"
#include "qxwgen/hwControl/SettingReceiverInterface.h"
#include "qxwgen/hwControl/StateManager.h"
#include "qxwgen/hwControl/TransitionableCommandControl.h"
#include "qxwgen/script/SequenceInstructionsGenerator.h"
#include "qxwgen/waveform/WaveformTableInterface.h"

namespace qxwgen {

// The waveform-memory controller of one generation instance. It reads the board's traits when built
// (a failure leaves it unbuilt) and issues every board command through the command control it is
// given; it owns the state manager, the memory allocator, the download manager, the instruction
// encoder and the script processor. The command control, the FIFO and both tables are borrowed and
// outlive it. Checks run before anything changes: a refused operation leaves tables, memory and write
// positions as they were. Used in the caller's thread under the driver's session lock.
class HWControl final : public HWControlInterface,
                        public SettingProviderInterface,
                        public SettingReceiverInterface,
                        public HWTraitProviderInterface {
public:
    HWControl(CommandControlInterface& commandControl, qxisl::Fifo<unsigned char>& fifo,
              const qxwfmscriptcompiler::ScriptCompilerSettings& compilerSettings,
              WaveformTableInterface& waveformTable, ScriptTableInterface& scriptTable);
    HWControl(const HWControl&) = delete;
    HWControl& operator=(const HWControl&) = delete;

    void getHWTraits(HWTraits& traits, bool refresh) override;
    std::uint32_t getMemoryWordCount() override { return traits_.memoryWordCount; }
    std::uint64_t getLargestFreeBlockSamples() override;
    void receiveSettings(const GenerationSettings& settings) override;
    void receiveFullSettings(const GenerationSettings& settings) override;
    void provideSettings(GenerationSettings& settings) override;
    void configureGeneration(bool flag) override { stateManager_.configure(flag); }
    void setDownloadFifoConfiguration(const DownloadFifoConfiguration& config) override;
    void startDownloadFifo() override { downloadManager_.startFifo(); }
    void initiateGeneration() override;
    void resetGeneration() override { stateManager_.reset(); }
    void abortGeneration() override;
    void queryGenerationDone(bool& done) override;
    void queryDataUnderflow(bool& underflow) override;
    bool checkGenerationDone() override;
    void allocateWaveform(const std::string& name, std::uint32_t sampleCount) override;
    void setWritePosition(const std::string& name, std::int32_t relativeTo, std::int32_t offset) override;
    bool containsWaveform(const std::string& name) override { return waveformTable_.containsWaveform(name); }
    void writeWaveform(const std::string& name, DataWrapperInterface& data, std::int32_t timeoutMs,
                       bool allocateIfMissing) override;
    void deleteWaveform(const std::string& name) override;
    void deleteAllWaveforms() override;
    void deleteAllScripts() override { scriptTable_.clearScripts(); }
    void writeScript(const std::string& text, ScriptOrigin origin) override;
    void deleteScript(const std::string& name) override { scriptTable_.removeScript(name); }
    void loadScript(const std::string& name, ScriptOrigin origin, std::uint32_t& finiteLength) override;
    ScriptTableInterface& getScriptTable() override { return scriptTable_; }
    bool isStreamingWaveform(const std::string& name) override;
    std::uint64_t getStreamingSpaceAvailable(const std::string& name) override;
    void provideFullSettings(GenerationSettings& settings) override { settings = settings_; }

    std::uint32_t getGenerationState() { return stateManager_.getState(); }
    // Raises what writeWaveform would raise before writing `count` samples to the existing waveform
    // `name`; changes nothing.
    void checkWaveformWrite(const std::string& name, std::uint64_t count);
    // The write of `count` samples to the existing waveform `name`, fed by the caller step by step.
    // Checked as writeWaveform checks, before the board is told; a write that would wrap around a
    // streaming waveform being generated is refused. Only one write of this controller at a time.
    std::unique_ptr<StepwiseWriteInterface> beginWaveformWrite(const std::string& name, std::uint64_t count,
                                                               std::int32_t timeoutMs);
    // Raises what writeScript would raise for the driver's `text` against the waveforms of the table as it
    // stands; answers the finite length of script `name`, from the text or else the driver's stored scripts
    // as loading it would take it (0 for no name). Changes nothing.
    std::uint32_t checkScript(const std::string& text, const std::string& name);

private:
    class SteppedWaveformWrite;

    // Reads the traits into traits_ and hands them on; answers the allocator of their memory.
    MemoryBlockManager readTraits();
    std::uint64_t bytesPerSample() const { return traits_.sampleBits / 8; }
    void checkAllocation(const std::string& name, std::uint32_t sampleCount);
    void transferInstructions(ScriptEntry& entry);
    std::vector<CompiledScript> compiledScripts(const std::string& text);
    // The script translated against the waveform table, within the instruction memory.
    std::shared_ptr<ScriptEntry> translatedScript(CompiledScript& script, ScriptOrigin origin);
    // Scripts name their waveforms: one made again under a name a script lost plays in it again, once the
    // script is translated against it. A script the new waveform does not fit keeps it lost.
    void rebindScripts();
    TransferRequest waveformRequest(const WaveformMetaData& metaData, std::uint64_t position,
                                    std::uint64_t bytes, std::uint64_t sourceOffset);
    static void checkSampleCount(std::uint64_t count);
    // Answers whether the write wraps around a streaming waveform that is being generated.
    bool checkWriteFits(const std::string& name, const WaveformMetaData& metaData, std::uint64_t count);

    TransitionableCommandControl commandControl_;
    HWTraits traits_{};
    GenerationSettings settings_{};
    qxisl::Fifo<unsigned char>& fifo_;
    DownloadManager downloadManager_;
    SequenceInstructionsGenerator encoder_;
    StateManager stateManager_;
    MemoryBlockManager memoryManager_;
    qxwfmscriptcompiler::ScriptCompilerSettings compilerSettings_;
    WaveformTableInterface& waveformTable_;
    ScriptTableInterface& scriptTable_;
    ScriptProcessor scriptProcessor_;
    std::uint64_t transferBlockBytes_ = DownloadFifoConfiguration{}.transferBlockBytes;
};

}  // namespace qxwgen
