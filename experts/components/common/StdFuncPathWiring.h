#pragma once

#include <cstdint>

#include "builders/components/outputPath/DesiredSignalPath.h"
#include "experts/attributes/ChannelAttributes.h"
#include "experts/components/common/ModeExpertConstants.h"

namespace qxVelmarQXFgenPlugin::modeExpert {

// The attributes of a channel (its own groups and its generation group, which holds the output mode) whose
// desired values give its standard-function chain.
inline StdFuncPathInputs stdFuncPathOf(ChannelAttributes& channel, AttributeGroup& generation,
                                       VelmarDeviceConstants& constants, OutputPathBoardInterface& board,
                                       std::int32_t channelNumber) {
    return {generation.node<OutputMode>(kOutputMode),
            channel.standardFunction.node<WfmType>(kFuncWaveform),
            channel.frequencyList.node<int>(kFreqListHandle),
            channel.standardFunction.node<double>(kFuncAmplitude),
            channel.output.node<AnalogPath>(kAnalogPath),
            channel.impedances(),
            constants,
            board,
            static_cast<std::uint32_t>(channelNumber)};
}

}  // namespace qxVelmarQXFgenPlugin::modeExpert
