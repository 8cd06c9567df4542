#pragma once

namespace miivi {

// 0xBFFA0058 for a null output or input pointer of an exported call, with the comment
// "Null parameter received.".
[[noreturn]] void throwNullParameter();

template <class Pointer>
void throwIfNull(Pointer* pointer) {
    if (pointer == nullptr)
        throwNullParameter();
}

}  // namespace miivi
