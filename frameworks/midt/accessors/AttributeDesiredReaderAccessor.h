#pragma once

#include "frameworks/midt/accessors/AccessorDependencies.h"
#include "frameworks/midt/accessors/AttributeErrorInfoAccessor.h"

namespace midt {

// A builder's read of what was asked of an attribute: the builder depends on its desired vertex.
template <typename T>
class AttributeDesiredReaderAccessor : public AttributeErrorInfoAccessor<T>,
                                       public internal::ReadAccessorDependency {
public:
    AttributeDesiredReaderAccessor(DependencyEnabledInterface& builder,
                                   DesiredReaderAttributeRecruiterInterface<T>& attribute)
        : AttributeErrorInfoAccessor<T>(attribute),
          ReadAccessorDependency(builder, attribute.getDesiredDependency()),
          desiredReader_(&attribute.recruitDesiredReader()) {}

    T getDesired() const { return desiredReader_->getDesired(); }

private:
    iattr::DesiredReaderAccessibleInterface<T>* const desiredReader_;
};

}  // namespace midt
