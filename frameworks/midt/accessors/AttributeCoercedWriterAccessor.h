#pragma once

#include "frameworks/midt/accessors/AccessorDependencies.h"
#include "frameworks/midt/accessors/AttributeErrorInfoAccessor.h"

namespace midt {

// A builder that computes an attribute's value in force from its desired value: the coerced vertex depends
// on the builder, and the builder on the desired vertex. A change of the desired value reruns the builder,
// and every reader of the coerced value waits for it.
template <typename T>
class AttributeCoercedWriterAccessor : public AttributeErrorInfoAccessor<T>,
                                       public internal::WriteAccessorDependency,
                                       public internal::ReadAccessorDependency {
public:
    AttributeCoercedWriterAccessor(DependencyEnabledInterface& builder,
                                   CoercedWriterAttributeRecruiterInterface<T>& attribute)
        : AttributeErrorInfoAccessor<T>(attribute),
          WriteAccessorDependency(builder, attribute.getDependencyEnabled()),
          ReadAccessorDependency(builder, attribute.getDesiredDependency()),
          coercedWriter_(&attribute.recruitCoercedWriter()),
          coercedReader_(&attribute.recruitCoercedReader()),
          desiredReader_(&attribute.recruitDesiredReader()) {}

    void setCoerced(const T& value) { coercedWriter_->setCoerced(value); }
    T getCoerced() const { return coercedReader_->getCoerced(); }
    T getDesired() const { return desiredReader_->getDesired(); }

private:
    iattr::CoercedWriterAccessibleInterface<T>* const coercedWriter_;
    iattr::CoercedReaderAccessibleInterface<T>* const coercedReader_;
    iattr::DesiredReaderAccessibleInterface<T>* const desiredReader_;
};

}  // namespace midt
