#pragma once

#include <string>

#include "frameworks/midt/dependency/DependencyEnabled.h"

namespace midt::internal {

// Base of every value node. A value node computes nothing: resolving it resolves the builders that write
// it (its inputs), then clears it. Names need not be unique within a tree.
class NodeBase : public DependencyEnabled {
public:
    explicit NodeBase(std::string name);
};

}  // namespace midt::internal
