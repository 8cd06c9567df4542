#pragma once

#include "frameworks/midt/dependency/DependencyOwner.h"

namespace midt {

class DependencyEnabledInterface;

namespace internal {

// The edges of one access of a builder, owned for the accessor's lifetime. The builder's tree object comes
// first in every constructor.

// Reading: the builder depends on the node.
class ReadAccessorDependency : public DependencyOwner {
public:
    ReadAccessorDependency(DependencyEnabledInterface& builder, DependencyEnabledInterface& node);
};

// Writing: the node depends on the builder. Several writers of one node are allowed.
class WriteAccessorDependency : public DependencyOwner {
public:
    WriteAccessorDependency(DependencyEnabledInterface& builder, DependencyEnabledInterface& node);
};

// Writing a desired value: as a write, and marking the attribute's desired vertex also marks the builder,
// which does not wait for the attribute when it resolves.
class DesiredWriteAccessorDependency : public WriteAccessorDependency {
public:
    DesiredWriteAccessorDependency(DependencyEnabledInterface& builder, DependencyEnabledInterface& desired);
};

}  // namespace internal
}  // namespace midt
