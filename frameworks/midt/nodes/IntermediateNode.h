#pragma once

#include <string>
#include <utility>

#include "frameworks/midt/nodes/WritableNode.h"

namespace midt {

namespace internal {

template <typename T>
class HeldValue : public virtual iattr::CoercedReaderAccessibleInterface<T>,
                  public virtual iattr::CoercedWriterAccessibleInterface<T> {
public:
    T getCoerced() const override { return value_; }
    void setCoerced(const T& value) override { value_ = value; }

private:
    T value_{};  // zero, or empty, until the first write
};

}  // namespace internal

// A value one builder computes and others consume. The value lives in the node; it reads as zero (or empty)
// until its writer has resolved once.
//
// Thread: that of the tree. The node must outlive every builder attached to it.
template <typename T>
class IntermediateNode : public internal::WritableNode<T, internal::HeldValue<T>> {
public:
    explicit IntermediateNode(std::string name)
        : internal::WritableNode<T, internal::HeldValue<T>>(std::move(name)) {}
};

}  // namespace midt
