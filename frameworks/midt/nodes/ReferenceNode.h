#pragma once

#include <string>
#include <utility>

#include "frameworks/midt/nodes/WritableNode.h"

namespace midt {

namespace internal {

// The value lives in a variable outside the node, which the node neither owns nor resets.
template <typename T>
class ReferencedValue : public virtual iattr::CoercedReaderAccessibleInterface<T>,
                        public virtual iattr::CoercedWriterAccessibleInterface<T> {
public:
    explicit ReferencedValue(T* target) : target_(target) {}
    T getCoerced() const override { return *target_; }
    void setCoerced(const T& value) override { *target_ = value; }

private:
    T* const target_;
};

}  // namespace internal

// An intermediate node whose value is a field of an outside record (the session's committed settings), so
// that what a builder writes is in the record at once. Reads always see the variable itself, also what
// other code stored there.
//
// Thread: that of the tree. The variable must stay in place while the node lives; the node must outlive
// every builder attached to it.
template <typename T>
class ReferenceNode : public internal::WritableNode<T, internal::ReferencedValue<T>> {
public:
    ReferenceNode(std::string name, T* target)
        : internal::WritableNode<T, internal::ReferencedValue<T>>(std::move(name), target) {}
};

}  // namespace midt
