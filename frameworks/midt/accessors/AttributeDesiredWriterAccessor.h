#pragma once

#include "frameworks/midt/accessors/AccessorDependencies.h"
#include "frameworks/midt/accessors/AttributeErrorInfoAccessor.h"

namespace midt {

// A builder that sets an attribute on the driver's behalf: the desired vertex depends on the builder, and a
// user's change of the attribute marks the builder, although the builder does not read the attribute.
template <typename T>
class AttributeDesiredWriterAccessor : public AttributeErrorInfoAccessor<T>,
                                       public internal::DesiredWriteAccessorDependency {
public:
    AttributeDesiredWriterAccessor(DependencyEnabledInterface& builder,
                                   DesiredWriterAttributeRecruiterInterface<T>& attribute)
        : AttributeErrorInfoAccessor<T>(attribute),
          DesiredWriteAccessorDependency(builder, attribute.getDesiredDependency()),
          desiredWriter_(&attribute.recruitDesiredWriter()) {}

    void setDesired(const T& value) { desiredWriter_->setDesired(value); }
    bool isSetByUser() const { return desiredWriter_->isSetByUser(); }
    bool isSetInternally() const { return desiredWriter_->isSetInternally(); }
    T getDesired() const { return desiredWriter_->getDesired(); }

private:
    iattr::DesiredWriterAccessibleInterface<T>* const desiredWriter_;
};

}  // namespace midt
