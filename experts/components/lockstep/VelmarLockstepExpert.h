#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "builders/utilities/BuilderList.h"
#include "experts/LockstepCommittedDelay.h"
#include "experts/attributes/AttributeGroup.h"
#include "experts/attributes/LockstepAttributes.h"
#include "experts/components/lockstep/IOConnectorDelayCalculator.h"
#include "experts/components/lockstep/LockstepExpertInterface.h"
#include "frameworks/midt/dependency/Dependency.h"
#include "hardware/HardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

// What the Lockstep expert borrows from the device expert and the session; all must outlive it. The
// Lockstep channel is the master instance of `lockstepEngine`; the channel groups and nodes are that
// channel's.
struct LockstepExpertCollaborators {
    midt::Dependency& builderParent;   // "Common data verification root node."
    midt::Dependency& enforcerParent;  // "Default attributes verification root node."
    HardwareInterface& board;
    GenerationEngineInterface& lockstepEngine;
    VelmarDeviceConstants& constants;
    midt::CoercedWriterRecruiterInterface<std::uint8_t>& syncMasterTriggerConfig;
    AttributeGroup& channelAttributes;  // output mode and arbitrary sample rate
    AttributeGroup& analogAttributes;   // absolute delay and digital filter enabled
    ChannelFeatureNodes& featureNodes;
    ChannelRoutingTerminalsNodes& routingNodes;
    LockstepAttributes& lockstepAttributes;
    const HardwareSettings& committedSettings;  // its duty-cycle pair
    HardwareSettingsNodes& settingsNodes;
    std::uint32_t sessionHandle;  // 0 for a session created without one
    std::int32_t productCode;
    const LockstepCommittedDelay& committedDelay;
};

// The part of a session's attribute tree that serves the synchronisation library's Lockstep attributes:
// it mirrors the board's clock constants into read-only attributes, pins four attributes to their
// defaults, builds the Lockstep builders (on a board that supports Lockstep), hands the committed
// divisor to the board's sync engine at commit and computes the I/O connector delay.
//
// Builds everything in its constructor; a failure deletes what was built and propagates. Destruction
// releases the calculator, then the enforcers, then the builders, each list first to last.
//
// Thread: that of the tree, under the session lock.
class VelmarLockstepExpert : public LockstepExpertInterface {
public:
    explicit VelmarLockstepExpert(const LockstepExpertCollaborators& collaborators);
    VelmarLockstepExpert(const VelmarLockstepExpert&) = delete;
    VelmarLockstepExpert& operator=(const VelmarLockstepExpert&) = delete;
    ~VelmarLockstepExpert() override;

    // The board's sync engine receives the committed positive and negative duty-cycle parts (-52002
    // on a board without one; the kernel driver's failures propagate).
    void configureSyncEngine() override;
    // Seconds; 0 on a board without Lockstep support. Reads the current values without resolving.
    double computeIOConnectorDelay() override;

private:
    void mirrorDeviceConstants();
    void pinTriggerAndDefaultAttributes();
    void createLockstepBuilders();
    template <typename T>
    void mirror(midt::ConstNode<T>& constant, std::uint32_t attributeId);
    template <typename T>
    void pinToDefault(std::uint32_t attributeId);
    // The group of script trigger `index` (0 to 3).
    AttributeGroup& scriptTrigger(std::size_t index) const;
    void qualifyTerminalName(midt::ConstNode<std::string>& terminal,
                             midt::DependencyAttribute<std::string>& attribute, bool onLockstepChannel);

    LockstepExpertCollaborators with_;
    std::uint32_t lockstepChannel_;
    BuilderList builders_;
    BuilderList enforcers_;
    std::shared_ptr<IOConnectorDelayCalculator> connectorDelayCalculator_;
};

}  // namespace qxVelmarQXFgenPlugin
