#pragma once

#include "frameworks/iattr/AttributeBaseInterface.h"
#include "frameworks/iattr/PublicAPIAttributeInterface.h"

namespace iattr {

// Routes the public operations to the api... operations, which run the attribute's policies.
template <typename T>
class APIAttribute : public AttributeBaseInterface, public PublicAPIAttributeInterface<T> {
public:
    virtual T apiGet() = 0;
    virtual void apiSet(const T& value) = 0;
    virtual T apiGetDesired() = 0;

    void set(T value) override { apiSet(value); }
    T get() override { return apiGet(); }
    T getDesired() override { return apiGetDesired(); }
};

}  // namespace iattr
