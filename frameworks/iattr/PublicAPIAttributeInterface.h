#pragma once

namespace iattr {

// What the public attribute functions may do with an attribute of value type T.
template <typename T>
class PublicAPIAttributeInterface {
public:
    virtual void set(T value) = 0;
    virtual T get() = 0;
    virtual T getDesired() = 0;
    virtual ~PublicAPIAttributeInterface() = default;
};

}  // namespace iattr
