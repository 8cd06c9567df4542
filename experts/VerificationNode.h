#pragma once

#include <cstdint>
#include <vector>

#include "experts/FgenChannelDependencyNodes.h"
#include "frameworks/midt/dependency/FgenDependencyNode.h"

namespace qxVelmarQXFgenPlugin {

// The five roots under which every builder of a session hangs, in resolution order: the common and the
// default-attributes roots, then the per-channel groups of channel data, waveform writing and waveform
// allocation. The first builder error stops a resolution; what did not finish stays marked for the next.
//
// Thread: that of the tree. The channel list is the live active-channel list of the three groups and must
// outlive this object.
class VerificationNode {
public:
    explicit VerificationNode(const std::vector<std::int32_t>* channels);
    virtual ~VerificationNode();

    void resolve();
    void markResolveRequired();

    FgenDependencyNode commonData;
    FgenDependencyNode defaultAttributes;
    FgenChannelDependencyNodes channelData;
    FgenChannelDependencyNodes writeWfm;
    FgenChannelDependencyNodes allocateWfm;
};

}  // namespace qxVelmarQXFgenPlugin
