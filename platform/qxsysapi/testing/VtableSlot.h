#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qxsysapi::testing {

// The vtable slot of a virtual member function, for checking interface layouts in tests. Under the
// Itanium C++ ABI a pointer to a virtual member function holds one plus the byte offset of its entry.
template <class Class, class Result, class... Arguments>
std::size_t vtableSlot(Result (Class::*method)(Arguments...)) {
    struct Representation {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(method) == sizeof(Representation));
    Representation representation;
    std::memcpy(&representation, &method, sizeof representation);
    return (representation.pointer - 1) / sizeof(void*);
}

}  // namespace qxsysapi::testing
