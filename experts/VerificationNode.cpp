/*
 * Builds and drives a session's resolution roots: a full verify runs resolve, a waveform write or
 * download resolves its own group directly, and invalidateAll marks everything again through
 * markResolveRequired.
 */
#include "experts/VerificationNode.h"

namespace qxVelmarQXFgenPlugin {

VerificationNode::VerificationNode(const std::vector<std::int32_t>* channels)
    : commonData("Common data verification root node."),
      defaultAttributes("Default attributes verification root node."),
      channelData("Channel data verification root node.", channels),
      writeWfm("Write wfm setting verification root node.", channels),
      // This name has no final full stop.
      allocateWfm("Allocate Wfm setting verification root node", channels) {}

VerificationNode::~VerificationNode() = default;

void VerificationNode::resolve() {
    commonData.resolve();
    defaultAttributes.resolve();
    channelData.resolve();
    writeWfm.resolve();
    allocateWfm.resolve();
}

// Calls no resolve itself. The two plain roots are marked through the midt call, the channel
// groups through their own method.
void VerificationNode::markResolveRequired() {
    midt::DependencyEnabled::markResolveRequired(commonData);
    midt::DependencyEnabled::markResolveRequired(defaultAttributes);
    channelData.markResolveRequired();
    writeWfm.markResolveRequired();
    allocateWfm.markResolveRequired();
}

}  // namespace qxVelmarQXFgenPlugin
