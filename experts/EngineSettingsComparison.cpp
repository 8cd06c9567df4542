#include "experts/EngineSettingsComparison.h"

#include <algorithm>
#include <tuple>

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint64_t kStepWordMask = (std::uint64_t{1} << 40) - 1;

bool sameStep(const qxvelmarkbdtypes::FrequencyListData& a, const qxvelmarkbdtypes::FrequencyListData& b) {
    return ((a.frequency ^ b.frequency) & kStepWordMask) == 0 &&
           ((a.duration ^ b.duration) & kStepWordMask) == 0 &&
           a.digitalCorrectionSettings == b.digitalCorrectionSettings &&
           a.squareWaveSettings == b.squareWaveSettings;
}

// The engine block without the byte that no setting binds.
auto engineFields(const QXFgenEngineSettings& s) {
    const ResamplerSettings& r = s.resamplerSettings;
    return std::tie(s.pathSelect, s.waitForTrigger, s.digitalCorrectionSettings, s.jumpToIdleValue,
                    s.idleValue, s.jumpToWaitValue, s.waitValue, r.sampleRate, r.integerSampleDuplication,
                    r.delay, r.integerSampleDelay, r.bandwidthControl, s.syncMasterTriggerConfig);
}

auto ncoFields(const NcoSettings& s) {
    return std::tie(s.ncoFrequency, s.ncoPhase, s.squareWaveSettings, s.dcStdFuncValue, s.useSquareWave,
                    s.useSineWave, s.useNoise, s.useDcStdFunc);
}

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
           std::equal(a.frequencyListDataArray.begin(), a.frequencyListDataArray.end(),
                      b.frequencyListDataArray.begin(), b.frequencyListDataArray.end(), sameStep);
}

}  // namespace qxVelmarQXFgenPlugin
