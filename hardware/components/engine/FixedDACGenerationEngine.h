#pragma once

#include <memory>

#include "hardware/components/engine/PerChannelEngines.h"
#include "hardware/components/engine/SingleChannelGenerationEngineBase.h"

namespace qxVelmarQXFgenPlugin {

// The fixed-DAC engine of one channel: holds the output at one DAC code (path 0).
class FixedDACGenerationEngine final : public SingleChannelGenerationEngineBase<GenerationEngineInterface> {
public:
    using SingleChannelGenerationEngineBase::SingleChannelGenerationEngineBase;

    bool isEnabled() override;
    // Writes the DAC code on every application, whichever engine the record selects.
    void applySettings(const ChannelEngineSettings& settings) override;
    void prepareHardware() override {}
    void startHardware() override;
    void stopHardware() override;
};

using MultiChannelFixedDACGenerationEngine =
    MultiChannelEngineOf<GenerationEngineInterface, FixedDACGenerationEngine>;

std::shared_ptr<GenerationEngineInterface> makeFixedDACGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings);

}  // namespace qxVelmarQXFgenPlugin
