#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxhtl/UndoRecord.h"
#include "hardware/components/controller/HWControl.h"
#include "hardware/components/engine/MarkerTable.h"
#include "hardware/components/engine/MultiChannelGenerationEngineBase.h"
#include "hardware/components/engine/ScriptTable.h"
#include "hardware/components/engine/SequenceTable.h"
#include "hardware/components/engine/SingleChannelGenerationEngineBase.h"
#include "hardware/components/engine/WaveformCommandControl.h"
#include "hardware/components/engine/WaveformTable.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"
#include "qxWfmScriptCompiler/settings/SettingsCalculator.h"

namespace qxVelmarQXFgenPlugin {

// The dependency nodes the board creates for an arbitrary-waveform engine's tables; the marker table
// shares the waveform table's.
struct WfmTableNodes {
    std::shared_ptr<midt::DependencyEnabledInterface> waveformTable;
    std::shared_ptr<midt::DependencyEnabledInterface> sequenceTable;
    std::shared_ptr<midt::DependencyEnabledInterface> scriptTable;
};

// The arbitrary-waveform engine of one channel (path 2): it owns the channel's download FIFO, its
// waveform-memory controller, the settings calculator and the four tables, and resets the channel's
// waveform generator when built. Waveforms, scripts and sequences survive stop and start.
class WfmGenerationEngine final : public SingleChannelGenerationEngineBase<WfmGenerationEngineInterface> {
public:
    static constexpr std::uint32_t kDefaultStreamingWriteTimeoutMs = 10000;

    // fpgaSession 0: the board has no FPGA session, and the FIFO moves no data.
    WfmGenerationEngine(std::uint32_t instanceId, const EngineBoardContext& context,
                        const ChannelEngineSettings* currentSettings, std::uint32_t fpgaSession,
                        const WfmTableNodes& nodes);
    ~WfmGenerationEngine() override;

    bool isDone() override { return controller_->checkGenerationDone(); }

    WaveformTableInterface& getWaveformTable() override { return waveformTable_; }
    MarkerTableInterface& getMarkerTable() override { return markerTable_; }
    SequenceTableInterface& getSequenceTable() override { return sequenceTable_; }
    void allocateWaveform(const std::string& name, std::uint32_t sampleCount) override {
        controller_->allocateWaveform(name, sampleCount);
    }
    void setWritePosition(const std::string& name, std::int32_t relativeTo, std::int32_t offset) override;
    void writeWaveformData(const std::string& name, const DataWrapperList& data, bool allocateIfMissing,
                           std::uint32_t timeoutMs) override;
    void checkWaveformWrite(const std::string& name, const DataWrapperList& data) override;
    std::unique_ptr<qxwgen::StepwiseWriteInterface> beginWaveformWrite(const std::string& name,
                                                                       std::uint64_t sampleCount,
                                                                       std::uint32_t timeoutMs) override;
    void deleteWaveform(const std::string& name) override;
    void withdrawWaveform(const std::string& name) override;
    void clearWaveforms() override;
    void checkAllocationsAfterClearing(const std::vector<std::uint32_t>& sampleCounts) override;
    void skipWaveformHandlesTo(std::uint32_t handle) override;
    ArbWaveformCapabilities queryArbWaveformCapabilitiesAfterClearing() override;
    void checkAfterClearing(const std::vector<WaveformAfterClearing>& waveforms,
                            const std::function<void()>& check) override;
    void checkWithoutWaveform(const std::string& name, const std::function<void()>& check) override;
    void keepMarkersOnRefusal(const std::function<void()>& step) override;
    void checkInstanceSettings(const ChannelEngineSettingsList& settings) override;
    const SequenceRecord& createSequence(std::uint32_t count,
                                         const std::vector<std::uint32_t>& waveformHandles,
                                         const std::vector<std::uint32_t>& loopCounts,
                                         const std::vector<std::uint32_t>& sampleCounts,
                                         const std::vector<std::int32_t>& markerLocations) override;
    void deleteSequence(std::int32_t handle) override;
    void clearSequences() override { sequenceTable_.removeAllSequences(); }
    ScriptTableInterface& getScriptTable() override { return scriptTable_; }
    void writeScript(const std::string& text) override {
        controller_->writeScript(text, qxwgen::ScriptOrigin::kUser);
    }
    void deleteScript(const std::string& name) override { controller_->deleteScript(name); }
    std::uint8_t getSampleWidthBits() override { return traits_.sampleBits; }
    ArbWaveformCapabilities queryArbWaveformCapabilities() override;
    bool isStreamingWaveform(const std::string& name) override {
        return controller_->isStreamingWaveform(name);
    }
    std::uint32_t getStreamingWriteTimeout() override { return streamingWriteTimeout_; }
    void setStreamingWriteTimeout(std::uint32_t milliseconds) override;
    std::uint64_t getStreamingSpaceAvailable(const std::string& name) override;

    bool isEnabled() override;
    // With canStart: writes the selected script's text when given and loads the selected script;
    // then computes the generation settings and hands them to the controller, which sends them.
    void applySettings(const ChannelEngineSettings& settings) override;
    void prepareHardware() override { controller_->configureGeneration(false); }
    void startHardware() override { controller_->initiateGeneration(); }
    // A data underflow during the run is reported by the stop.
    void stopHardware() override;

    qxwgen::HWControlInterface& controller() { return *controller_; }

private:
    struct TableContents;

    void exchangeTables(TableContents& other) noexcept;
    void setWaveformAside(WaveformTable::EntryPosition position);
    void removeSparseMarkerOf(const WaveformEntry& waveform);

    ArbWaveformCapabilities capabilitiesOfLargestFreeBlock(std::uint64_t samples) const;
    // The finite length of the script the settings select, as applySettings finds it, without the board
    // told: the selected text checked against the tables, or else the script the table holds.
    std::uint32_t checkedScriptLength(const ChannelEngineSettings& settings);
    qxwgen::GenerationSettings generationSettings(const ChannelEngineSettings& settings,
                                                  std::uint32_t finiteLength);

    WaveformCommandControl commandControl_;
    qxwfmscriptcompiler::ScriptCompilerSettings compilerSettings_;
    // What a verify, a commit or a check changes in the tables below and in the streaming write timeout.
    std::shared_ptr<UndoRecord> undo_;
    WaveformTable waveformTable_;
    MarkerTable markerTable_;
    SequenceTable sequenceTable_;
    ScriptTable scriptTable_;
    std::unique_ptr<qxisl::Fifo<unsigned char>> downloadFifo_;
    std::unique_ptr<qxwgen::HWControl> controller_;
    qxwgen::HWTraits traits_{};
    std::unique_ptr<qxwgen::SettingsCalculator> settingsCalculator_;
    std::uint32_t streamingWriteTimeout_ = kDefaultStreamingWriteTimeoutMs;
};

class MultiChannelWfmGenerationEngine final
    : public MultiChannelGenerationEngineBase<WfmGenerationEngineInterface> {
public:
    MultiChannelWfmGenerationEngine(const EngineBoardContext& context,
                                    const ChannelEngineSettingsList& currentSettings,
                                    std::uint32_t fpgaSession, const WfmTableNodes& nodes);

    WaveformTableInterface& getWaveformTable() override { return master().getWaveformTable(); }
    MarkerTableInterface& getMarkerTable() override { return master().getMarkerTable(); }
    SequenceTableInterface& getSequenceTable() override { return master().getSequenceTable(); }
    void allocateWaveform(const std::string& name, std::uint32_t sampleCount) override;
    void setWritePosition(const std::string& name, std::int32_t relativeTo, std::int32_t offset) override;
    void writeWaveformData(const std::string& name, const DataWrapperList& data, bool allocateIfMissing,
                           std::uint32_t timeoutMs) override;
    void checkWaveformWrite(const std::string& name, const DataWrapperList& data) override;
    std::unique_ptr<qxwgen::StepwiseWriteInterface> beginWaveformWrite(const std::string&, std::uint64_t,
                                                                       std::uint32_t) override;
    void deleteWaveform(const std::string& name) override;
    void withdrawWaveform(const std::string& name) override;
    void clearWaveforms() override;
    void checkAllocationsAfterClearing(const std::vector<std::uint32_t>& sampleCounts) override;
    void skipWaveformHandlesTo(std::uint32_t handle) override;
    // Every present channel must report the same (0xBFFA9178 otherwise).
    ArbWaveformCapabilities queryArbWaveformCapabilitiesAfterClearing() override;
    // Every present channel's tables are set aside together for the one check.
    void checkAfterClearing(const std::vector<WaveformAfterClearing>& waveforms,
                            const std::function<void()>& check) override;
    // Every present channel's waveform is set aside together for the one check.
    void checkWithoutWaveform(const std::string& name, const std::function<void()>& check) override;
    // Every present channel's markers are kept together around the one step.
    void keepMarkersOnRefusal(const std::function<void()>& step) override;
    void checkInstanceSettings(const ChannelEngineSettingsList& settings) override;
    const SequenceRecord& createSequence(std::uint32_t count,
                                         const std::vector<std::uint32_t>& waveformHandles,
                                         const std::vector<std::uint32_t>& loopCounts,
                                         const std::vector<std::uint32_t>& sampleCounts,
                                         const std::vector<std::int32_t>& markerLocations) override;
    void deleteSequence(std::int32_t handle) override;
    void clearSequences() override;
    ScriptTableInterface& getScriptTable() override { return master().getScriptTable(); }
    void writeScript(const std::string& text) override;
    void deleteScript(const std::string& name) override;
    std::uint8_t getSampleWidthBits() override { return master().getSampleWidthBits(); }
    // Every present channel must report the same (0xBFFA9178 otherwise).
    ArbWaveformCapabilities queryArbWaveformCapabilities() override;
    // Whether any present channel streams it: channels may stream different waveforms.
    bool isStreamingWaveform(const std::string& name) override;
    std::uint32_t getStreamingWriteTimeout() override { return master().getStreamingWriteTimeout(); }
    void setStreamingWriteTimeout(std::uint32_t milliseconds) override;
    // Asked of the channel that streams the waveform, whose board stream counts while it generates; of the
    // master when none does: every channel holds the waveform alike.
    std::uint64_t getStreamingSpaceAvailable(const std::string& name) override;

private:
    // Runs `inner` within `around` of every present channel, the first channel outermost.
    void nestOverChannels(
        const std::function<void(WfmGenerationEngineInterface&, const std::function<void()>&)>& around,
        const std::function<void()>& inner);
    // The present engines of the group's channels, in the group's order; empty when one is missing.
    std::vector<WfmGenerationEngineInterface*> enginesOf(InterleavedConversionInterface& group);
    void writeInLockStep(const std::string& name, InterleavedConversionInterface& group,
                         const std::vector<WfmGenerationEngineInterface*>& engines, std::uint64_t sampleCount,
                         std::uint32_t timeoutMs);
};

std::shared_ptr<WfmGenerationEngineInterface> makeWfmGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    std::uint32_t fpgaSession, const WfmTableNodes& nodes);

}  // namespace qxVelmarQXFgenPlugin
