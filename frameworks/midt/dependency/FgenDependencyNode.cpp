/*
 * Gives a root of the tree its own resolver, which computes nothing and only reports the root's
 * name and kind.
 */
#include "frameworks/midt/dependency/FgenDependencyNode.h"

#include <utility>

#include "frameworks/midt/dependency/SerializeVisitorInterface.h"

namespace qxVelmarQXFgenPlugin {

// The base is constructed before resolver_, so it can only keep the reference here.
FgenDependencyNode::FgenDependencyNode(std::string name)
    : midt::DependencyEnabled(std::move(name), resolver_), resolver_(*this) {}

FgenDependencyNode::~FgenDependencyNode() = default;

void FgenDependencyNode::RootResolver::serialize(midt::SerializeVisitorInterface& visitor) {
    visitor.visitNode(node_.getName(), midt::SerializeVisitorInterface::kRootNode, "");
}

}  // namespace qxVelmarQXFgenPlugin
