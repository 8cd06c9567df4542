#pragma once

#include <cstdint>

#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/midt/attributes/AttributeNodeBase.h"
#include "frameworks/midt/attributes/AttributeRecruiterInterfaces.h"

namespace midt {

// Hands an attribute out to builders: each recruit operation answers a view of the attribute object, which
// this level does not own.
//
// Thread: that of the tree.
template <typename T>
class AttributeNode : public AttributeNodeBase,
                      public virtual CoercedReaderAttributeRecruiterInterface<T>,
                      public virtual CoercedWriterAttributeRecruiterInterface<T>,
                      public virtual DesiredWriterAttributeRecruiterInterface<T> {
public:
    void markResolveRequiredIfDirty() override {
        if (attribute_->isDirty())
            desiredVertex().markResolveRequired();
    }

    iattr::CoercedReaderAccessibleInterface<T>& recruitCoercedReader() override { return *attribute_; }
    iattr::CoercedWriterAccessibleInterface<T>& recruitCoercedWriter() override { return *attribute_; }
    iattr::DesiredReaderAccessibleInterface<T>& recruitDesiredReader() override { return *attribute_; }
    atat::Attribute<T>& recruitErrorInfo() override { return *attribute_; }
    iattr::DesiredWriterAccessibleInterface<T>& recruitDesiredWriter() override { return *attribute_; }

protected:
    explicit AttributeNode(atat::Attribute<T>& attribute)
        : AttributeNodeBase(attribute.getId(), attribute.getName(), attribute), attribute_(&attribute) {}

private:
    atat::Attribute<T>* const attribute_;
};

}  // namespace midt
