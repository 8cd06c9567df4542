/*
 * Compares two channels' engine settings by tying chosen fields into tuples of references and
 * comparing the tuples. Each helper covers one part of the settings, and the public function joins
 * them with the frequency-list data, stopping at the first part that differs. A field that no
 * helper names has no effect on the answer, so a new setting must be added here to count.
 */
#include "experts/EngineSettingsComparison.h"

#include <tuple>

namespace qxVelmarQXFgenPlugin {
namespace {

// The engine block without the byte that no setting binds.
auto engineFields(const QXFgenEngineSettings& s) {
    const ResamplerSettings& r = s.resamplerSettings;
    return std::tie(s.pathSelect, s.waitForTrigger, s.digitalCorrectionSettings, s.jumpToIdleValue,
                    s.idleValue, s.jumpToWaitValue, s.waitValue, r.sampleRate, r.integerSampleDuplication,
                    r.delay, r.integerSampleDelay, r.bandwidthControl, s.syncMasterTriggerConfig);
}

// The tuple refers into the argument, so it is valid only while that object lives.
auto ncoFields(const NcoSettings& s) {
    return std::tie(s.ncoFrequency, s.ncoPhase, s.squareWaveSettings, s.dcStdFuncValue, s.useSquareWave,
                    s.useSineWave, s.useNoise, s.useDcStdFunc);
}

// The instance ID is among these fields, so blocks with different IDs never compare equal, even if
// all else matches.
auto otherFields(const ChannelEngineSettings& s) {
    return std::tie(s.instanceID, s.fixedDacEngineSettings.fixedDacValue, s.ncoBuffer,
                    s.freqListSettings.triggerMode, s.frequencyListStartPhase, s.selectedScriptName,
                    s.selectedScriptContent, s.streamingWaveformName, s.canStart);
}

}  // namespace

bool sameEngineSettings(const ChannelEngineSettings& a, const ChannelEngineSettings& b) {
    return otherFields(a) == otherFields(b) &&
           engineFields(a.qxFgenEngineSettings) == engineFields(b.qxFgenEngineSettings) &&
           ncoFields(a.ncoSettings) == ncoFields(b.ncoSettings) &&
           a.frequencyListDataArray == b.frequencyListDataArray;
}

}  // namespace qxVelmarQXFgenPlugin
