#pragma once

#include "frameworks/iattr/AttributeInterface.h"
#include "frameworks/midt/attributes/AttributeRecruiterInterfaces.h"

namespace midt {

// The attribute a builder accesses, for its identifier and channel name in error reports and its default.
template <typename T>
class AttributeErrorInfoAccessor {
public:
    explicit AttributeErrorInfoAccessor(ErrorInfoAttributeRecruiterInterface<T>& attribute)
        : attribute_(&attribute.recruitErrorInfo()) {}

    iattr::AttributeInterface<T>& getAttribute() const { return *attribute_; }

private:
    iattr::AttributeInterface<T>* const attribute_;
};

}  // namespace midt
