/*
 * Replaces the standard library's text, which differs between implementations, with a fixed one.
 */
#include "frameworks/midt/builders/EmptyFunctionCall.h"

namespace midt {

const char* EmptyFunctionCall::what() const noexcept {
    return "call to empty boost::function";
}

}  // namespace midt
