#pragma once

#include "frameworks/iattr/AttributeInterface.h"

namespace atat {

// Runs before an attribute's public read. One policy object may serve many attributes of type T.
template <typename T>
class Getter {
public:
    virtual ~Getter() = default;
    virtual void beforeGet(iattr::AttributeInterface<T>& attribute) = 0;
    virtual void beforeReadCoerced(iattr::AttributeInterface<T>& attribute) = 0;
};

}  // namespace atat
