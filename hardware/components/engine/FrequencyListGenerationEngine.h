/*
 * Declares the frequency-list engine for one channel and its counterpart for a whole board, both
 * behind one interface, so callers use them alike. A record has to be applied before a start,
 * because applying is what sends the steps to the board. Creating a list only stores it and marks
 * the dependency node; the steps that are played come from the record.
 */
#pragma once

#include <memory>

#include "hardware/components/engine/FrequencyListGenerationEngineInterface.h"
#include "hardware/components/engine/MultiChannelGenerationEngineBase.h"
#include "hardware/components/engine/SingleChannelGenerationEngineBase.h"

namespace qxVelmarQXFgenPlugin {

// The frequency-list engine of one channel (path 1 in frequency-list mode). isDone asks the board,
// whatever the engine's state.
class FrequencyListGenerationEngine final
    : public SingleChannelGenerationEngineBase<FrequencyListGenerationEngineInterface> {
public:
    // `tableNode` must not be null: the table dereferences it unchecked on every change.
    FrequencyListGenerationEngine(std::uint32_t instanceId, const EngineBoardContext& context,
                                  const ChannelEngineSettings* currentSettings,
                                  std::shared_ptr<midt::DependencyEnabledInterface> tableNode);

    bool isDone() override;
    std::int32_t createFrequencyList(std::int32_t waveform, const std::vector<double>& frequencies,
                                     const std::vector<double>& durations, std::int32_t& handle) override;
    void deleteFrequencyList(std::int32_t handle) override;
    // Clearing restarts the numbering, so a handle kept from before may later name a different
    // list.
    void clearFrequencyLists() override { table_.clear(); }
    FrequencyListTable& getFrequencyListTable() override { return table_; }

    bool isEnabled() override;
    // A record in frequency-list mode without steps is refused (0xBFFA4009) before any driver call.
    void applySettings(const ChannelEngineSettings& settings) override;
    // Nothing is left to send at this stage, as applySettings has already written the oscillator,
    // the trigger mode and the steps.
    void prepareHardware() override {}
    void startHardware() override;
    void stopHardware() override;

private:
    // Owned by the engine, so references from getFrequencyListTable are valid only as long as the
    // engine lives.
    FrequencyListTable table_;
};

// Every channel's table marks the one node given.
class MultiChannelFrequencyListGenerationEngine final
    : public MultiChannelGenerationEngineBase<FrequencyListGenerationEngineInterface> {
public:
    MultiChannelFrequencyListGenerationEngine(
        const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
        const std::shared_ptr<midt::DependencyEnabledInterface>& tableNode);

    std::int32_t createFrequencyList(std::int32_t waveform, const std::vector<double>& frequencies,
                                     const std::vector<double>& durations, std::int32_t& handle) override;
    void deleteFrequencyList(std::int32_t handle) override;
    void clearFrequencyLists() override;
    // Gives the master's table alone: a change made through it does not reach the other channels,
    // and after updateMaster elects another engine a reference obtained earlier still means the
    // former master's table.
    FrequencyListTable& getFrequencyListTable() override { return master().getFrequencyListTable(); }
};

std::shared_ptr<FrequencyListGenerationEngineInterface> makeFrequencyListGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings,
    const std::shared_ptr<midt::DependencyEnabledInterface>& tableNode);

}  // namespace qxVelmarQXFgenPlugin
