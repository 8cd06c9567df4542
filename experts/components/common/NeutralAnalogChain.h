#pragma once

#include <cstdint>
#include <memory>

#include "builders/DefaultCoercerBuilder.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/utilities/BuilderList.h"
#include "experts/components/common/ModeExpertConstants.h"

namespace qxVelmarQXFgenPlugin::modeExpert {

// A mode expert whose mode the board lacks gives its analog chain the neutral settings: the first path,
// the low-gain path, offset code 0, the default front-end gains and unity digital correction.
inline void addNeutralAnalogChain(BuilderList& builders, midt::Dependency& data, AnalogFeatureNodes& analog) {
    builders.add(
        std::make_unique<DefaultCoercerBuilder<AnalogPath>>(data, analog.coercedAnalogPath, AnalogPath{0}));
    builders.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, analog.useHighGainPath, false));
    builders.add(std::make_unique<DefaultCoercerBuilder<std::uint16_t>>(data, analog.offset, 0));
    builders.add(std::make_unique<DefaultCoercerBuilder<qxvelmarkbdtypes::AfeGainSettings>>(
        data, analog.gainSettings, qxvelmarkbdtypes::AfeGainSettings{}));
    qxvelmarkbdtypes::DigitalCorrectionSettings unity;
    unity.gain = kUnityDigitalGain;
    builders.add(std::make_unique<DefaultCoercerBuilder<qxvelmarkbdtypes::DigitalCorrectionSettings>>(
        data, analog.digitalCorrectionSettings, unity));
}

}  // namespace qxVelmarQXFgenPlugin::modeExpert
