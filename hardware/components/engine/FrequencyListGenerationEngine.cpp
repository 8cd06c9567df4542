/*
 * Keeps lists of frequency steps under handles and plays the selected steps on a channel's
 * oscillator. Creating, deleting and clearing touch the channel's table alone and make no driver
 * call. applySettings takes the other path: it sends the step array already laid out in the engine
 * record and never reads the table. Start, stop and the done query go straight to the driver. The
 * multi-channel engine repeats the list calls on the present channels through fanOut, the master
 * last.
 */
#include "hardware/components/engine/FrequencyListGenerationEngine.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/engine/EngineErrors.h"
#include "hardware/components/engine/EnginePaths.h"
#include "hardware/components/engine/PerChannelEngines.h"

namespace qxVelmarQXFgenPlugin {

FrequencyListGenerationEngine::FrequencyListGenerationEngine(
    std::uint32_t instanceId, const EngineBoardContext& context, const ChannelEngineSettings* currentSettings,
    std::shared_ptr<midt::DependencyEnabledInterface> tableNode)
    : SingleChannelGenerationEngineBase(instanceId, context, currentSettings), table_(std::move(tableNode)) {}

// Not running is the same as stopped here, so the driver's answer is passed on unchanged.
bool FrequencyListGenerationEngine::isDone() {
    return callDriver(&VelmarDriverProxyInterface::isFrequencyListStopped);
}

std::int32_t FrequencyListGenerationEngine::createFrequencyList(std::int32_t waveform,
                                                                const std::vector<double>& frequencies,
                                                                const std::vector<double>& durations,
                                                                std::int32_t& handle) {
    // The table takes the waveform last, unlike this method. `handle` is assigned only once create
    // has returned, so a failed create leaves the caller's value alone.
    handle = table_.create(frequencies, durations, waveform)->first;
    return handle;
}

void FrequencyListGenerationEngine::deleteFrequencyList(std::int32_t handle) {
    // find raises on an unknown handle, so remove never receives the end iterator, which must not
    // be erased.
    table_.remove(table_.find(handle));
}

bool FrequencyListGenerationEngine::isEnabled() {
    // Tests the engine's current record, whereas applySettings tests the record it is given.
    return selectsFrequencyList(currentSettings());
}

void FrequencyListGenerationEngine::applySettings(const ChannelEngineSettings& settings) {
    // A record that selects another kind of generation leaves the board untouched by this engine.
    if (!selectsFrequencyList(settings))
        return;
    if (settings.frequencyListDataArray.empty())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidFrequencyList);
    writeOscillator(*context().driverProxy, instanceId(), settings);
    callDriver(&VelmarDriverProxyInterface::setFrequencyListTriggerMode,
               static_cast<std::uint32_t>(settings.freqListSettings.triggerMode));
    // The driver receives the array's address as a 64-bit integer and its length in elements, not
    // bytes. The address points into the record's own storage, so the record must stay alive and
    // unmodified during the call.
    callDriver(
        &VelmarDriverProxyInterface::writeFrequencyList,
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(settings.frequencyListDataArray.data())),
        static_cast<std::uint32_t>(settings.frequencyListDataArray.size()), settings.frequencyListStartPhase);
}

void FrequencyListGenerationEngine::startHardware() {
    callDriver(&VelmarDriverProxyInterface::startFrequencyList);
}

void FrequencyListGenerationEngine::stopHardware() {
    callDriver(&VelmarDriverProxyInterface::stopFrequencyList);
}

MultiChannelFrequencyListGenerationEngine::MultiChannelFrequencyListGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    const std::shared_ptr<midt::DependencyEnabledInterface>& tableNode)
    : MultiChannelGenerationEngineBase(
          context.channels,
          makePerChannelEngines<FrequencyListGenerationEngineInterface, FrequencyListGenerationEngine>(
              context, currentSettings, tableNode)) {}

std::int32_t MultiChannelFrequencyListGenerationEngine::createFrequencyList(
    std::int32_t waveform, const std::vector<double>& frequencies, const std::vector<double>& durations,
    std::int32_t& handle) {
    // Each table numbers its own lists and overwrites `handle`, so the caller ends up with the
    // master's number. The numbers agree while the tables have had the same creates and clears:
    // two fresh tables both give 200000, then both 200001.
    return fanOut([&](FrequencyListGenerationEngineInterface& engine) {
        return engine.createFrequencyList(waveform, frequencies, durations, handle);
    });
}

void MultiChannelFrequencyListGenerationEngine::deleteFrequencyList(std::int32_t handle) {
    // The same handle is looked up in each channel's table, which relies on the tables numbering
    // their lists alike.
    fanOut([&](FrequencyListGenerationEngineInterface& engine) { engine.deleteFrequencyList(handle); });
}

void MultiChannelFrequencyListGenerationEngine::clearFrequencyLists() {
    fanOut([](FrequencyListGenerationEngineInterface& engine) { engine.clearFrequencyLists(); });
}

std::shared_ptr<FrequencyListGenerationEngineInterface> makeFrequencyListGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    const std::shared_ptr<midt::DependencyEnabledInterface>& tableNode) {
    return makeGenerationEngine<FrequencyListGenerationEngineInterface, FrequencyListGenerationEngine,
                                MultiChannelFrequencyListGenerationEngine>(context, currentSettings,
                                                                           tableNode);
}

}  // namespace qxVelmarQXFgenPlugin
