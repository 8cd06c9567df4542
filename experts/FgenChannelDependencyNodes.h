#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frameworks/midt/dependency/FgenDependencyNode.h"

namespace qxVelmarQXFgenPlugin {

// One root per channel under one display name ("<name> for channel <n>"), for the channels of the list
// given at construction. The live active-channel list, owned by the expert, may shrink or change later: a
// resolution visits only the roots of channels that are still in it. Roots are never added or removed.
//
// Thread: that of the tree. The active-channel list must outlive the group.
class FgenChannelDependencyNodes {
public:
    FgenChannelDependencyNodes(const std::string& name, const std::vector<std::int32_t>* activeChannels);
    FgenChannelDependencyNodes(const FgenChannelDependencyNodes&) = delete;
    FgenChannelDependencyNodes& operator=(const FgenChannelDependencyNodes&) = delete;
    virtual ~FgenChannelDependencyNodes();

    bool hasChannel(std::int32_t channel) const;
    // No range check: `index` is below the number of channels of the construction list.
    FgenDependencyNode& nodeAt(std::size_t index) const { return *nodes_[index]; }
    // Raises 0xBFFA9178 ("Should have been validated!") for a channel not in the construction list.
    FgenDependencyNode& nodeForChannel(std::int32_t channel) const;
    std::size_t size() const { return nodes_.size(); }

    // Resolves the roots of the active channels, in construction-list order.
    void resolve();
    // Marks every root, in construction-list order.
    void markResolveRequired();

private:
    const std::vector<std::int32_t>* activeChannels_;
    const std::vector<std::int32_t> channels_;
    std::vector<std::unique_ptr<FgenDependencyNode>> nodes_;
};

}  // namespace qxVelmarQXFgenPlugin
