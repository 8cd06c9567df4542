#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "builders/nodes/ChannelFeatureNodes.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Refuses, with 0xBFFA2003, a session whose channels do not all use the same output mode (compared as
// numbers, so arbitrary waveform and sequence differ). Reads the validated "outputMode" node of each
// channel of the session's channel list, afresh at each resolution, and writes nothing.
//
// Thread: that of the tree. The channel list and the feature nodes must outlive the builder.
class MultiChannelOutputModeEnforcerBuilder : public midt::BuilderBase {
public:
    MultiChannelOutputModeEnforcerBuilder(
        midt::Dependency& parent, const std::vector<std::int32_t>& channelList,
        const std::vector<std::unique_ptr<ChannelFeatureNodes>>& channelNodes);

    void resolve() override;

private:
    OutputMode outputModeOf(std::int32_t channel) const;

    const std::vector<std::int32_t>& channelList_;
    // A later group of an already present channel replaces the earlier reader.
    std::map<std::int32_t, std::unique_ptr<midt::CoercedReaderAccessor<OutputMode>>> outputModes_;
};

}  // namespace qxVelmarQXFgenPlugin
