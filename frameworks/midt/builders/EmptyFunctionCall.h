#pragma once

#include <functional>

namespace midt {

// The failure of calling an empty function. Its text is the one users have always been shown for it.
class EmptyFunctionCall : public std::bad_function_call {
public:
    const char* what() const noexcept override;
};

}  // namespace midt
