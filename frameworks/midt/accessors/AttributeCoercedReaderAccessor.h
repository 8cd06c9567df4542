#pragma once

#include "frameworks/midt/accessors/AccessorDependencies.h"
#include "frameworks/midt/accessors/AttributeErrorInfoAccessor.h"

namespace midt {

// A builder's read of an attribute's value in force: the builder depends on its coerced vertex.
template <typename T>
class AttributeCoercedReaderAccessor : public AttributeErrorInfoAccessor<T>,
                                       public internal::ReadAccessorDependency {
public:
    AttributeCoercedReaderAccessor(DependencyEnabledInterface& builder,
                                   CoercedReaderAttributeRecruiterInterface<T>& attribute)
        : AttributeErrorInfoAccessor<T>(attribute),
          ReadAccessorDependency(builder, attribute.getDependencyEnabled()),
          coercedReader_(&attribute.recruitCoercedReader()) {}

    T getCoerced() const { return coercedReader_->getCoerced(); }

private:
    iattr::CoercedReaderAccessibleInterface<T>* const coercedReader_;
};

}  // namespace midt
