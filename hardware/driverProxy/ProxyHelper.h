#pragma once

namespace atut {

// The concrete class of a generated device proxy T: closes the device file, when still open, on
// destruction (closing a closed proxy does nothing). Adds no data member.
template <class T>
class ProxyHelper final : public T {
public:
    using T::T;
    ~ProxyHelper() override { this->close(); }
};

}  // namespace atut
