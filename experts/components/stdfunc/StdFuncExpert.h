#pragma once

#include <cstdint>
#include <vector>

#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "builders/utilities/BuilderList.h"
#include "experts/attributes/AttributeGroup.h"
#include "experts/attributes/ChannelAttributes.h"
#include "experts/attributes/LockstepAttributes.h"
#include "experts/components/common/BoardOutputPath.h"
#include "experts/components/stdfunc/StdFuncExpertInterface.h"
#include "frameworks/midt/dependency/FgenDependencyNode.h"
#include "hardware/VelmarHardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

// The per-channel expert of the standard-function mode. Its constructor creates and wires the channel's
// standard-function builders and owns them: with an oscillator on the board the full set (oscillator words
// and lookup buffer, trigger-mode check, the standard-function output path), without one a set that switches
// the feature off and pins the function attributes to their defaults (0xBFFA90BB). It also holds the
// channel's user-defined waveform in the lookup buffer's word format, which the lookup-buffer builder reads;
// defining or clearing it marks "User defined waveform dependency node." so the next verification rebuilds
// the buffer. It starts as the default user waveform of 8192 zeros.
//
// Destruction deletes the builders first to last, then the node and the waveforms. Every node, attribute,
// root and the board must outlive the expert.
//
// Thread: that of the session's calls, under the session lock.
class StdFuncExpert : public virtual StdFuncExpertInterface {
public:
    StdFuncExpert(VelmarHardwareInterface& board, midt::Dependency& dataRoot,
                  VelmarDeviceConstants& constants, ChannelAttributes& channelAttributes,
                  AttributeGroup& channelClockGroup, AttributeGroup& startTriggerAttributes,
                  LockstepAttributes& lockstepAttributes, ChannelFeatureNodes& channelNodes,
                  ChannelEngineSettingsNodes& engineNodes);
    ~StdFuncExpert() override;

    void rejectUnsupported() override;
    // The board's lookup-buffer size is the only allowed count (0xBFFA4098 otherwise); a sample outside
    // [-1, 1] by more than 1e-8, or not a number, is refused with 0xBFFA0010 naming its index.
    void defineUserWaveform(std::uint32_t count, const double* samples) override;
    void clearUserWaveform() override;
    std::int32_t channelId() const override { return channelId_; }

    const std::vector<std::uint32_t>& userWaveform() const { return userWaveform_; }
    std::size_t builderCount() const { return builders_.size(); }

private:
    struct Wiring;
    void addFullSet(const Wiring& wiring);
    void addReducedSet(const Wiring& wiring);
    void replaceUserWaveform(const std::vector<std::uint32_t>& words);

    VelmarHardwareInterface& board_;
    BoardOutputPath outputPathBoard_;
    const std::vector<std::uint32_t> defaultUserWaveform_;
    std::vector<std::uint32_t> userWaveform_;
    FgenDependencyNode userWaveformNode_{"User defined waveform dependency node."};
    BuilderList builders_;
    const std::int32_t channelId_;
};

}  // namespace qxVelmarQXFgenPlugin
