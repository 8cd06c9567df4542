#pragma once

#include <string>
#include <utility>

#include "frameworks/midt/nodes/NodeBase.h"
#include "frameworks/midt/nodes/RecruiterInterfaces.h"

namespace midt {

// A fixed fact of a board: its value is given at construction and no builder can change it (it offers no
// writer). Every read returns a copy.
//
// Thread: that of the tree. The node must outlive every builder attached to it.
template <typename T>
class ConstNode : public internal::NodeBase, public CoercedReaderRecruiterInterface<T> {
public:
    ConstNode(std::string name, T value) : NodeBase(std::move(name)), container_(std::move(value)) {}

    iattr::CoercedReaderAccessibleInterface<T>& recruitCoercedReader() override { return container_; }
    DependencyEnabledInterface& getDependencyEnabled() override { return *this; }

    T getCoerced() const { return container_.getCoerced(); }

    class Container : public virtual iattr::CoercedReaderAccessibleInterface<T> {
    public:
        explicit Container(T value) : value_(std::move(value)) {}
        T getCoerced() const override { return value_; }

    private:
        const T value_;
    };

private:
    Container container_;
};

}  // namespace midt
