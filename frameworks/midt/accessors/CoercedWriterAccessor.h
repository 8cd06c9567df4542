#pragma once

#include "frameworks/midt/accessors/AccessorDependencies.h"
#include "frameworks/midt/nodes/RecruiterInterfaces.h"

namespace midt {

// A builder's write of a node's (or an attribute's) coerced value: the node depends on the builder.
template <typename T>
class CoercedWriterAccessor : public internal::WriteAccessorDependency {
public:
    CoercedWriterAccessor(DependencyEnabledInterface& builder, CoercedWriterRecruiterInterface<T>& node)
        : WriteAccessorDependency(builder, node.getDependencyEnabled()),
          writer_(&node.recruitCoercedWriter()) {}

    void set(const T& value) { writer_->setCoerced(value); }

private:
    iattr::CoercedWriterAccessibleInterface<T>* const writer_;
};

}  // namespace midt
