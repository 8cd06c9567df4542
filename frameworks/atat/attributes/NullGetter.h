/*
 * Lets public reads go ahead untouched: both hooks are empty and keep no state.
 */
#pragma once

#include "frameworks/atat/attributes/Getter.h"

namespace atat {

template <typename T>
class NullGetter : public virtual Getter<T> {
public:
    void beforeGet(iattr::AttributeInterface<T>&) override {}
    void beforeReadCoerced(iattr::AttributeInterface<T>&) override {}
};

}  // namespace atat
