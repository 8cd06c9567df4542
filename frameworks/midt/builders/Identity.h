#pragma once

#include <utility>

namespace midt::internal {

// The function of a UnaryFunctionBuilder that carries a value from one node into another unchanged.
template <typename T>
struct id {
    T operator()(T value) const { return value; }  // a by-value parameter is moved from on return
};

}  // namespace midt::internal
