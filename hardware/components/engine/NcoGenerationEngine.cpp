/*
 * Drives one channel's oscillator: settings are written through the context's driver proxy, start
 * and stop go through callDriver, and the factory returns this engine alone or the fan-out.
 */
#include "hardware/components/engine/NcoGenerationEngine.h"

#include "hardware/components/engine/EnginePaths.h"

namespace qxVelmarQXFgenPlugin {

bool NcoGenerationEngine::isEnabled() {
    // Judges the current settings record, whereas applySettings judges the record it is handed;
    // both use the same test.
    return selectsNco(currentSettings());
}

void NcoGenerationEngine::applySettings(const ChannelEngineSettings& settings) {
    if (!selectsNco(settings))
        return;
    writeOscillator(*context().driverProxy, instanceId(), settings);
}

void NcoGenerationEngine::startHardware() {
    callDriver(&VelmarDriverProxyInterface::startNco);
}

void NcoGenerationEngine::stopHardware() {
    callDriver(&VelmarDriverProxyInterface::stopNco);
}

std::shared_ptr<NcoGenerationEngineInterface> makeNcoGenerationEngine(
    const EngineBoardContext& context, const ChannelEngineSettingsList& currentSettings) {
    return makeGenerationEngine<NcoGenerationEngineInterface, NcoGenerationEngine,
                                MultiChannelNcoGenerationEngine>(context, currentSettings);
}

}  // namespace qxVelmarQXFgenPlugin
