/*
 * Holds one dependency root per channel and works with two channel lists: a private copy taken at
 * construction, whose positions match those of the roots, and the caller's live list of active
 * channels. Lookup and marking use the copy, while resolving also consults the live list.
 */
#include "experts/FgenChannelDependencyNodes.h"

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

// The list is dereferenced here to copy it, so the pointer must not be null.
FgenChannelDependencyNodes::FgenChannelDependencyNodes(const std::string& name,
                                                       const std::vector<std::int32_t>* activeChannels)
    : activeChannels_(activeChannels), channels_(*activeChannels) {
    const std::string prefix = name + " for channel ";
    nodes_.reserve(channels_.size());
    for (std::int32_t channel : channels_)
        nodes_.push_back(std::make_unique<FgenDependencyNode>(prefix + std::to_string(channel)));
}

FgenChannelDependencyNodes::~FgenChannelDependencyNodes() = default;

// Asks the live list, so a channel added after construction is reported although it has no root.
bool FgenChannelDependencyNodes::hasChannel(std::int32_t channel) const {
    return std::find(activeChannels_->begin(), activeChannels_->end(), channel) != activeChannels_->end();
}

FgenDependencyNode& FgenChannelDependencyNodes::nodeForChannel(std::int32_t channel) const {
    const auto found = std::find(channels_.begin(), channels_.end(), channel);
    if (found == channels_.end()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addComment("Should have been validated!");
        });
    }
    // The position in the copy is the root's index: with channels 0 and 2, channel 2 has root 1.
    return *nodes_[static_cast<std::size_t>(found - channels_.begin())];
}

void FgenChannelDependencyNodes::resolve() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (hasChannel(channels_[i]))
            nodes_[i]->resolve();
    }
}

// Inactive channels are marked too, so a channel that becomes active again does not miss a change
// made meanwhile.
void FgenChannelDependencyNodes::markResolveRequired() {
    for (const auto& node : nodes_)
        midt::DependencyEnabled::markResolveRequired(*node);
}

}  // namespace qxVelmarQXFgenPlugin
