#pragma once

#include <memory>

#include "hardware/components/engine/PerChannelEngines.h"
#include "hardware/components/engine/SingleChannelGenerationEngineBase.h"

namespace qxVelmarQXFgenPlugin {

// The oscillator engine of one channel: standard functions through the numerically controlled
// oscillator (path 1 without frequency-list mode).
class NcoGenerationEngine final : public SingleChannelGenerationEngineBase<NcoGenerationEngineInterface> {
public:
    using SingleChannelGenerationEngineBase::SingleChannelGenerationEngineBase;

    bool isEnabled() override;
    // Only a record that selects the oscillator reaches the hardware: the block, then the sample
    // buffer unless it is empty.
    void applySettings(const ChannelEngineSettings& settings) override;
    void prepareHardware() override {}
    void startHardware() override;
    void stopHardware() override;
};

using MultiChannelNcoGenerationEngine =
    MultiChannelEngineOf<NcoGenerationEngineInterface, NcoGenerationEngine>;

std::shared_ptr<NcoGenerationEngineInterface> makeNcoGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings);

}  // namespace qxVelmarQXFgenPlugin
