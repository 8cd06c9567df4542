/*
 * Lets sets and resets go ahead without a check or reaction; afterUndo and checkUserChange keep
 * the empty bodies they have in Setter.
 */
#pragma once

#include "frameworks/atat/attributes/Setter.h"

namespace atat {

template <typename T>
class NullSetter : public virtual Setter<T> {
public:
    void beforeUserSet(iattr::AttributeInterface<T>&) override {}
    void beforeReset(iattr::AttributeInterface<T>&) override {}
    void afterUserSet(iattr::AttributeInterface<T>&) override {}
    void afterReset(iattr::AttributeInterface<T>&) override {}
};

}  // namespace atat
