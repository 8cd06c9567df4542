#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace hedera::parameterValidation {

// Exported functions check each output pointer first, naming the parameter as their callers spell it.
[[noreturn]] void throwNullPointer(const char* parameterName);

inline void throwIfNull(const void* pointer, const char* parameterName) {
    if (!pointer)
        throwNullPointer(parameterName);
}

// The size of a caller's buffer: a negative one would be taken as a buffer without a limit, so it is
// refused with 0xBFFA000F naming the parameter and the value.
void throwIfNegativeSize(std::int64_t size, const char* parameterName);

// A count of samples or items: a negative one is refused with 0xBFFA0010 naming the value as given.
void throwIfNegativeCount(std::int64_t count);

// A ViBoolean argument: true for 1, false for 0; any other value is refused with 0xBFFA0010 naming the
// parameter and the value.
bool checkedFlag(unsigned short flag, const char* parameterName);

}  // namespace hedera::parameterValidation
