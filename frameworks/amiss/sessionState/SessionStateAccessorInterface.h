#pragma once

#include <cstdint>

namespace amiss {

class SessionStateAccessorInterface {
public:
    virtual ~SessionStateAccessorInterface() = default;
    // One of the SessionState values.
    virtual std::int32_t getState() = 0;
};

}  // namespace amiss
