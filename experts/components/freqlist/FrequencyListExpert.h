#pragma once

#include <cstddef>

#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "builders/utilities/BuilderList.h"
#include "experts/attributes/AttributeGroup.h"
#include "experts/attributes/ChannelAttributes.h"
#include "experts/components/common/BoardOutputPath.h"
#include "experts/components/freqlist/FrequencyListExpertInterface.h"
#include "hardware/VelmarHardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

// The per-channel expert of the frequency-list mode: its constructor creates, wires and owns the channel's
// frequency-list builders. Every board gets the oscillator as the channel's FPGA path. A board that supports
// frequency lists gets the trigger-mode mapping, the step records and the device's list limits as read-only
// attributes; another one switches the feature off, publishes a sine and pins the list handle to its
// default (0xBFFA90BB).
//
// Destruction deletes the builders first to last. Every node, attribute, root and the board must outlive
// the expert.
//
// Thread: that of the session's calls, under the session lock.
class FrequencyListExpert : public virtual FrequencyListExpertInterface {
public:
    FrequencyListExpert(VelmarHardwareInterface& board, midt::Dependency& dataRoot,
                        VelmarDeviceConstants& constants, ChannelAttributes& channelAttributes,
                        AttributeGroup& channelClockGroup, AttributeGroup& startTriggerAttributes,
                        ChannelFeatureNodes& channelNodes, ChannelEngineSettingsNodes& engineNodes);
    ~FrequencyListExpert() override;

    std::size_t builderCount() const { return builders_.size(); }

private:
    struct Wiring;
    void addFullSet(const Wiring& wiring);
    void addReducedSet(const Wiring& wiring);

    BoardOutputPath outputPathBoard_;
    BuilderList builders_;
};

}  // namespace qxVelmarQXFgenPlugin
