#include "hardware/components/engine/WfmGenerationEngine.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/engine/DataWrapperWindow.h"
#include "hardware/components/engine/EngineErrors.h"
#include "hardware/components/engine/EnginePaths.h"
#include "hardware/components/engine/FifoFpgaNoOp.h"
#include "hardware/components/engine/PerChannelEngines.h"
#include "hardware/qxisl/DownloadFifo.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using qxwgen_errors::nQXAPALS100_tStatus_kInvalidParameter;

constexpr std::int32_t kAllSequences = -1;

// The settings request of every application: margins and priming depth of this engine.
constexpr std::uint16_t kMarginA = 100;
constexpr std::uint16_t kMarginB = 40;
constexpr std::uint32_t kPrimingSamples = 800;

// Onboard memory is too small for more than one waveform per 64 samples.
constexpr unsigned kSamplesPerWaveformShift = 6;

qxwfmscriptcompiler::ScriptCompilerSettings engineCompilerSettings() {
    return {kMarkerNameMap, kTriggerNameMap, 0, 0};
}

std::unique_ptr<qxisl::Fifo<unsigned char>> makeEngineDownloadFifo(std::uint32_t fpgaSession,
                                                                   std::uint32_t instance) {
    if (fpgaSession == 0)
        return std::make_unique<FifoFpgaNoOp<unsigned char>>();
    return qxisl::makeDownloadFifo(fpgaSession, instance);
}

void checkWritePositionBase(std::int32_t relativeTo) {
    if (relativeTo != 0 && relativeTo != 1) {
        QXERR_THROW(nQXAPALS100_tStatus_kInvalidParameter, "nQXAPALS100_tStatus_kInvalidParameter",
                    [](qxerr::ElaborationBuilder& b) {
                        b.addUsageString("kUsageTypeParameterName", "Write Position");
                    });
    }
}

std::uint32_t toLibraryTimeout(std::uint32_t timeoutMs) {
    return std::min<std::uint32_t>(timeoutMs, std::numeric_limits<std::int32_t>::max());
}

// Samples per channel of one piece of a multi-channel write: the piece of a two-channel write of 16-bit
// samples is 512 KiB of the caller's buffer, which stays in the second-level cache for the second channel.
constexpr std::uint64_t kPieceSamples = std::uint64_t{1} << 17;

std::uint64_t longestWrapper(const DataWrapperList& data) {
    std::uint64_t longest = 0;
    for (const auto& wrapper : data)
        longest = std::max(longest, wrapper->elementCount());
    return longest;
}

// The windows of samples first .. first+count-1 of each wrapper, in list order; a wrapper whose samples
// end before `first` has none.
DataWrapperList windowsOf(const DataWrapperList& whole, std::uint64_t first, std::uint64_t count) {
    DataWrapperList windows;
    windows.reserve(whole.size());
    for (const auto& wrapper : whole) {
        const std::uint64_t elements = wrapper->elementCount();
        if (first < elements)
            windows.push_back(
                std::make_shared<DataWrapperWindow>(wrapper, first, std::min(count, elements - first)));
    }
    return windows;
}

// The time-out of a write, given to each channel whole: what a channel's own pieces took is what it
// has spent of it.
class ChannelTimeBudgets {
public:
    explicit ChannelTimeBudgets(std::uint32_t timeoutMs) : timeout_(std::chrono::milliseconds(timeoutMs)) {}

    template <typename Write>
    void spend(std::uint32_t channel, Write&& write) {
        std::chrono::steady_clock::duration& spent = spentBy(channel);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timeout_ - spent);
        const auto start = std::chrono::steady_clock::now();
        write(static_cast<std::uint32_t>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        spent += std::chrono::steady_clock::now() - start;
    }

private:
    std::chrono::steady_clock::duration& spentBy(std::uint32_t channel) {
        for (auto& [owner, spent] : spent_) {
            if (owner == channel)
                return spent;
        }
        return spent_.emplace_back(channel, std::chrono::steady_clock::duration::zero()).second;
    }

    std::chrono::steady_clock::duration timeout_;
    std::vector<std::pair<std::uint32_t, std::chrono::steady_clock::duration>> spent_;
};

}  // namespace

WfmGenerationEngine::WfmGenerationEngine(std::uint32_t instanceId, const EngineBoardContext& context,
                                         const ChannelEngineSettings* currentSettings,
                                         std::uint32_t fpgaSession, const WfmTableNodes& nodes)
    : SingleChannelGenerationEngineBase(instanceId, context, currentSettings),
      commandControl_(instanceId, context.driverProxy),
      compilerSettings_(engineCompilerSettings()),
      waveformTable_(nodes.waveformTable),
      markerTable_(nodes.waveformTable),
      sequenceTable_(nodes.sequenceTable, waveformTable_),
      scriptTable_(nodes.scriptTable, waveformTable_),
      downloadFifo_(makeEngineDownloadFifo(fpgaSession, instanceId)) {
    qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) { commandControl_.reset(status); });
    controller_ = std::make_unique<qxwgen::HWControl>(commandControl_, *downloadFifo_, compilerSettings_,
                                                      waveformTable_, scriptTable_);
    controller_->setDownloadFifoConfiguration(qxwgen::DownloadFifoConfiguration{40960, 0, 32768});
    controller_->startDownloadFifo();
    controller_->getHWTraits(traits_, true);
    settingsCalculator_ = std::make_unique<qxwgen::SettingsCalculator>(traits_);
}

WfmGenerationEngine::~WfmGenerationEngine() = default;

void WfmGenerationEngine::setWritePosition(const std::string& name, std::int32_t relativeTo,
                                           std::int32_t offset) {
    checkWritePositionBase(relativeTo);
    controller_->setWritePosition(name, relativeTo, offset);
}

void WfmGenerationEngine::writeWaveformData(const std::string& name, const DataWrapperList& data,
                                            bool allocateIfMissing, std::uint32_t timeoutMs) {
    for (const auto& wrapper : data) {
        if (wrapper->instanceIndex() != instanceId())
            continue;
        if (getState() == kEngineRunning)
            controller_->checkGenerationDone();
        controller_->writeWaveform(name, *wrapper, static_cast<std::int32_t>(toLibraryTimeout(timeoutMs)),
                                   allocateIfMissing);
    }
}

void WfmGenerationEngine::checkWaveformWrite(const std::string& name, const DataWrapperList& data) {
    for (const auto& wrapper : data) {
        if (wrapper->instanceIndex() == instanceId())
            controller_->checkWaveformWrite(name, wrapper->elementCount());
    }
}

void WfmGenerationEngine::deleteWaveform(const std::string& name) {
    const std::string markerName = waveformTable_.findWaveformEntry(name)->second->getSparseMarkerName();
    if (markerTable_.containsMarker(markerName))
        markerTable_.removeMarker(markerName);
    controller_->deleteWaveform(name);
}

void WfmGenerationEngine::clearWaveforms() {
    markerTable_.clearMarkers();
    controller_->deleteAllWaveforms();
}

const SequenceRecord& WfmGenerationEngine::createSequence(std::uint32_t count,
                                                          const std::vector<std::uint32_t>& waveformHandles,
                                                          const std::vector<std::uint32_t>& loopCounts,
                                                          const std::vector<std::uint32_t>& sampleCounts,
                                                          const std::vector<std::int32_t>& markerLocations) {
    std::vector<std::weak_ptr<WaveformEntry>> waveforms;
    waveforms.reserve(waveformHandles.size());
    for (const std::uint32_t handle : waveformHandles)
        waveforms.push_back(waveformTable_.findWaveformEntryByHandle(handle)->second);
    return sequenceTable_.addSequence(count, waveforms, loopCounts, sampleCounts, markerLocations)->second;
}

void WfmGenerationEngine::deleteSequence(std::int32_t handle) {
    if (handle == kAllSequences)
        sequenceTable_.removeAllSequences();
    else
        sequenceTable_.removeSequence(sequenceTable_.findSequence(handle));
}

ArbWaveformCapabilities WfmGenerationEngine::queryArbWaveformCapabilities() {
    const auto largest = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        controller_->getLargestFreeBlockSamples(), std::numeric_limits<std::uint32_t>::max()));
    return {largest >> kSamplesPerWaveformShift, traits_.alignmentQuantum, traits_.minimumWaveformLength,
            largest};
}

std::uint64_t WfmGenerationEngine::getStreamingSpaceAvailable() {
    controller_->checkGenerationDone();
    return controller_->getStreamingSpaceAvailable();
}

bool WfmGenerationEngine::isEnabled() {
    return selectsArbitraryWaveform(currentSettings());
}

void WfmGenerationEngine::applySettings(const ChannelEngineSettings& settings) {
    std::uint32_t finiteLength = 0;
    if (settings.canStart) {
        if (!settings.selectedScriptContent.empty())
            controller_->writeScript(settings.selectedScriptContent);
        controller_->loadScript(settings.selectedScriptName, finiteLength);
    }
    qxwgen::GenerationSettings generation;
    const qxwgen::SettingsRequest request{
        0, kMarginA, kMarginB, kPrimingSamples, finiteLength, settings.streamingWaveformName, 0};
    qxwgen::SettingsRequest result;
    settingsCalculator_->calculateSettings(waveformTable_, request, result, generation);
    controller_->receiveSettings(generation);
}

void WfmGenerationEngine::stopHardware() {
    controller_->abortGeneration();
    controller_->checkGenerationDone();
}

MultiChannelWfmGenerationEngine::MultiChannelWfmGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    std::uint32_t fpgaSession, const WfmTableNodes& nodes)
    : MultiChannelGenerationEngineBase(
          context.channels, makePerChannelEngines<WfmGenerationEngineInterface, WfmGenerationEngine>(
                                context, currentSettings, fpgaSession, nodes)) {}

void MultiChannelWfmGenerationEngine::allocateWaveform(const std::string& name, std::uint32_t sampleCount) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.allocateWaveform(name, sampleCount); });
}

void MultiChannelWfmGenerationEngine::setWritePosition(const std::string& name, std::int32_t relativeTo,
                                                       std::int32_t offset) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.setWritePosition(name, relativeTo, offset); });
}

// A stopped board takes a long write to an existing waveform in pieces, every channel its part of a
// piece in turn: the channels after the first read the part of the caller's interleaved buffer that the
// first has just brought into cache, not the whole buffer from memory again. The whole write is checked
// on every channel first, so a refused write still writes nothing; each channel keeps its own time-out
// for its own pieces.
void MultiChannelWfmGenerationEngine::writeWaveformData(const std::string& name, const DataWrapperList& data,
                                                        bool allocateIfMissing, std::uint32_t timeoutMs) {
    const std::uint64_t samples = longestWrapper(data);
    if (allocateIfMissing || samples <= kPieceSamples || getState() == kEngineRunning) {
        fanOut([&](WfmGenerationEngineInterface& engine) {
            engine.writeWaveformData(name, data, allocateIfMissing, timeoutMs);
        });
        return;
    }
    checkWaveformWrite(name, data);
    ChannelTimeBudgets budgets(timeoutMs);
    for (std::uint64_t first = 0; first < samples; first += kPieceSamples) {
        const DataWrapperList piece = windowsOf(data, first, kPieceSamples);
        fanOut([&](WfmGenerationEngineInterface& engine) {
            budgets.spend(engine.getInstanceId(), [&](std::uint32_t remainingMs) {
                engine.writeWaveformData(name, piece, false, remainingMs);
            });
        });
    }
}

void MultiChannelWfmGenerationEngine::checkWaveformWrite(const std::string& name,
                                                         const DataWrapperList& data) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.checkWaveformWrite(name, data); });
}

void MultiChannelWfmGenerationEngine::deleteWaveform(const std::string& name) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.deleteWaveform(name); });
}

void MultiChannelWfmGenerationEngine::clearWaveforms() {
    fanOut([](WfmGenerationEngineInterface& engine) { engine.clearWaveforms(); });
}

const SequenceRecord& MultiChannelWfmGenerationEngine::createSequence(
    std::uint32_t count, const std::vector<std::uint32_t>& waveformHandles,
    const std::vector<std::uint32_t>& loopCounts, const std::vector<std::uint32_t>& sampleCounts,
    const std::vector<std::int32_t>& markerLocations) {
    return fanOut([&](WfmGenerationEngineInterface& engine) -> const SequenceRecord& {
        return engine.createSequence(count, waveformHandles, loopCounts, sampleCounts, markerLocations);
    });
}

void MultiChannelWfmGenerationEngine::deleteSequence(std::int32_t handle) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.deleteSequence(handle); });
}

void MultiChannelWfmGenerationEngine::clearSequences() {
    fanOut([](WfmGenerationEngineInterface& engine) { engine.clearSequences(); });
}

void MultiChannelWfmGenerationEngine::writeScript(const std::string& text) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.writeScript(text); });
}

void MultiChannelWfmGenerationEngine::deleteScript(const std::string& name) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.deleteScript(name); });
}

ArbWaveformCapabilities MultiChannelWfmGenerationEngine::queryArbWaveformCapabilities() {
    return agreedAnswer(
        [](WfmGenerationEngineInterface& engine) { return engine.queryArbWaveformCapabilities(); });
}

bool MultiChannelWfmGenerationEngine::isStreamingWaveform(const std::string& name) {
    return agreedAnswer(
        [&](WfmGenerationEngineInterface& engine) { return engine.isStreamingWaveform(name); });
}

void MultiChannelWfmGenerationEngine::setStreamingWriteTimeout(std::uint32_t milliseconds) {
    fanOut([&](WfmGenerationEngineInterface& engine) { engine.setStreamingWriteTimeout(milliseconds); });
}

std::shared_ptr<WfmGenerationEngineInterface> makeWfmGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    std::uint32_t fpgaSession, const WfmTableNodes& nodes) {
    return makeGenerationEngine<WfmGenerationEngineInterface, WfmGenerationEngine,
                                MultiChannelWfmGenerationEngine>(context, currentSettings, fpgaSession,
                                                                 nodes);
}

}  // namespace qxVelmarQXFgenPlugin
