#pragma once

#include "frameworks/iattr/AttributeInterface.h"

namespace atat {

// Runs around an attribute's user set and reset. A before-hook that raises leaves the attribute untouched;
// an after-hook that raises makes the attribute undo the change. One policy object may serve many attributes.
template <typename T>
class Setter {
public:
    virtual ~Setter() = default;
    virtual void beforeUserSet(iattr::AttributeInterface<T>& attribute) = 0;
    virtual void beforeReset(iattr::AttributeInterface<T>& attribute) = 0;
    virtual void afterUserSet(iattr::AttributeInterface<T>& attribute) = 0;
    virtual void afterReset(iattr::AttributeInterface<T>& attribute) = 0;
};

}  // namespace atat
