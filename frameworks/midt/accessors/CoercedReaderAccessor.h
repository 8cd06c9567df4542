#pragma once

#include "frameworks/midt/accessors/AccessorDependencies.h"
#include "frameworks/midt/nodes/RecruiterInterfaces.h"

namespace midt {

// A builder's read of a node's (or an attribute's) coerced value: the builder depends on it.
template <typename T>
class CoercedReaderAccessor : public internal::ReadAccessorDependency {
public:
    CoercedReaderAccessor(DependencyEnabledInterface& builder, CoercedReaderRecruiterInterface<T>& node)
        : ReadAccessorDependency(builder, node.getDependencyEnabled()),
          reader_(&node.recruitCoercedReader()) {}

    // A copy.
    T get() const { return reader_->getCoerced(); }

private:
    iattr::CoercedReaderAccessibleInterface<T>* const reader_;
};

}  // namespace midt
