#pragma once

#include <memory>

#include "builders/components/common/ValidateStartBuilderInterface.h"
#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "builders/utilities/BuilderList.h"
#include "builders/utilities/OwningList.h"
#include "experts/attributes/AttributeGroup.h"
#include "experts/attributes/ChannelAttributes.h"
#include "experts/attributes/LockstepAttributes.h"
#include "experts/components/arbwfm/ArbWfmExpertInterface.h"
#include "hardware/VelmarHardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

class OutputPathBoardInterface;

// The per-channel expert of the arbitrary generation modes (waveform, sequence, script). It computes
// nothing itself: its constructor creates and wires the channel's arbitrary-mode builders and owns them.
// With an arbitrary-waveform engine on the board it builds the full set (with the sample-rate and resampler
// builders when the board converts sample rates, else the sample rate and digital filter pinned to their
// defaults); without one it switches the modes' features off and pins every arbitrary-mode attribute to its
// default (0xBFFA90BB). The sequence and script requirement builders go to the start-requirement list,
// which validateBeforeInitiate asks after the generation-selection check, unless the committed "canStart"
// is already true.
//
// Destruction deletes the start-requirement list, then the builder list, each first to last. Every node,
// attribute, root and the board must outlive the expert.
//
// Thread: that of the session's calls, under the session lock.
class ArbWfmExpert : public ArbWfmExpertInterface {
public:
    // The roots are the channel's entries of the data, write and allocate verification roots.
    struct Roots {
        midt::Dependency& data;
        midt::Dependency& write;
        midt::Dependency& allocate;
    };

    ArbWfmExpert(VelmarHardwareInterface& board, const Roots& roots, VelmarDeviceConstants& constants,
                 ChannelAttributes& channelAttributes, AttributeGroup& startTriggerAttributes,
                 AttributeGroup& channelClockGroup, AttributeGroup& markerEventGroup,
                 LockstepAttributes& lockstepAttributes, ChannelFeatureNodes& channelNodes,
                 ChannelEngineSettingsNodes& engineNodes);
    ~ArbWfmExpert() override;

    void validateBeforeInitiate() override;

    std::size_t builderCount() const { return builders_.size(); }
    std::size_t startRequirementCount() const { return startRequirements_.size(); }

private:
    struct Wiring;
    void addFullSet(const Wiring& wiring);
    void addSampleRateBuilders(const Wiring& wiring);
    void addSampleRateDefaults(const Wiring& wiring);
    void addReducedSet(const Wiring& wiring);

    ChannelAttributes& channelAttributes_;
    AttributeGroup& channelClockGroup_;
    ChannelEngineSettingsNodes& engineNodes_;
    VelmarHardwareInterface& board_;
    iattr::CoercedReaderAccessibleInterface<bool>& committedCanStart_;
    std::unique_ptr<OutputPathBoardInterface> outputPathBoard_;
    BuilderList builders_;
    OwningList<ValidateStartBuilderInterface> startRequirements_;
};

}  // namespace qxVelmarQXFgenPlugin
