#pragma once

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace hedera::parameterValidation {

// Exported functions check each output pointer first, naming the parameter as their callers spell it.
[[noreturn]] void throwNullPointer(const char* parameterName);

inline void throwIfNull(const void* pointer, const char* parameterName) {
    if (!pointer)
        throwNullPointer(parameterName);
}

}  // namespace hedera::parameterValidation
