#pragma once

#include <utility>

namespace midt::internal {

// The function of a UnaryFunctionBuilder that carries a value from one node into another unchanged.
template <typename T>
struct id {
    T operator()(T value) const { return std::move(value); }
};

}  // namespace midt::internal
