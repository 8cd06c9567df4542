#pragma once

#include <memory>
#include <string>
#include <vector>

#include "builders/nodes/HardwareSettingsNodes.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "rocout/RoCoSessionInterface.h"

namespace qxVelmarQXFgenPlugin {

// Powers the PFI lines exactly when a trigger source or an exported signal of some channel names one of
// them: writes "PFI Power Enabled" from the channels' committed terminal lists (the lockstep and sync-pulse
// terminals excepted). Each comma-separated name is trimmed, qualified with the device name unless it
// already is ("/<device>/<terminal>"), and compared by the routing service with each qualified PFI
// terminal; the first match ends the search. Errors of the routing service pass through, and the node then
// keeps its value.
//
// Thread: that of the tree. The routing session is not owned and must outlive the builder.
class PfiEnableBuilder : public midt::BuilderBase {
public:
    using RoutingNodeTables = std::vector<std::unique_ptr<ChannelRoutingTerminalsNodes>>;

    PfiEnableBuilder(midt::Dependency& parent, std::string deviceName, rocout::RoCoSessionInterface& routing,
                     const RoutingNodeTables& routingNodes,
                     midt::CoercedWriterRecruiterInterface<bool>& pfiPowerEnabled);

    void resolve() override;

private:
    bool namesPfiTerminal(const std::string& terminals) const;
    bool isPfiTerminal(const std::string& name) const;

    const std::string deviceName_;
    rocout::RoCoSessionInterface* routing_;
    std::vector<std::unique_ptr<midt::CoercedReaderAccessor<std::string>>> terminals_;
    midt::CoercedWriterAccessor<bool> pfiPowerEnabled_;
    const std::vector<std::string> qualifiedPfiTerminals_;
};

}  // namespace qxVelmarQXFgenPlugin
