/*
 * Joins a node's place in the dependency tree to a container that holds its value. Builders attach
 * through the recruit methods and then use the container directly, while the node's own getter and
 * setter reach the same value.
 */
#pragma once

#include <string>
#include <utility>

#include "frameworks/midt/nodes/NodeBase.h"
#include "frameworks/midt/nodes/RecruiterInterfaces.h"

namespace midt::internal {

// A value node that builders write and read; `Container` says where the value lives.
template <typename T, typename Container>
class WritableNode : public NodeBase, public CoercedWriterRecruiterInterface<T> {
public:
    // Whatever follows the name goes to the container's constructor: nothing for a held value, the
    // target pointer for a referenced one.
    template <typename... Where>
    explicit WritableNode(std::string name, Where&&... where)
        : NodeBase(std::move(name)), container_(std::forward<Where>(where)...) {}

    iattr::CoercedWriterAccessibleInterface<T>& recruitCoercedWriter() override { return container_; }
    iattr::CoercedReaderAccessibleInterface<T>& recruitCoercedReader() override { return container_; }
    DependencyEnabledInterface& getDependencyEnabled() override { return *this; }

    T getCoerced() const { return container_.getCoerced(); }
    void setCoerced(const T& value) { container_.setCoerced(value); }

private:
    Container container_;
};

}  // namespace midt::internal
