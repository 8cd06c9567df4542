/*
 * Drives a channel that outputs a fixed DAC value: settings, start and stop each become one driver
 * call made through callDriver. The engine counts as enabled while the current settings select the
 * fixed DAC path.
 */
#include "hardware/components/engine/FixedDACGenerationEngine.h"

#include "hardware/components/engine/EnginePaths.h"

namespace qxVelmarQXFgenPlugin {

bool FixedDACGenerationEngine::isEnabled() {
    return selectsFixedDac(currentSettings());
}

// Takes only the DAC value from the settings; the path selection in them is not written here.
void FixedDACGenerationEngine::applySettings(const ChannelEngineSettings& settings) {
    callDriver(&VelmarDriverProxyInterface::writeFixedDacValue,
               settings.fixedDacEngineSettings.fixedDacValue);
}

void FixedDACGenerationEngine::startHardware() {
    callDriver(&VelmarDriverProxyInterface::startGenerationInstance);
}

void FixedDACGenerationEngine::stopHardware() {
    callDriver(&VelmarDriverProxyInterface::stopGenerationInstance);
}

std::shared_ptr<GenerationEngineInterface> makeFixedDACGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings) {
    return makeGenerationEngine<GenerationEngineInterface, FixedDACGenerationEngine,
                                MultiChannelFixedDACGenerationEngine>(context, currentSettings);
}

}  // namespace qxVelmarQXFgenPlugin
