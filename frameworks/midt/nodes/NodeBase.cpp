/*
 * Passes the node's name on to the dependency base and adds nothing else.
 */
#include "frameworks/midt/nodes/NodeBase.h"

#include <utility>

namespace midt::internal {

NodeBase::NodeBase(std::string name) : DependencyEnabled(std::move(name)) {}

}  // namespace midt::internal
