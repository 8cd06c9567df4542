#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace qxhtl {

// Asks for the cache lines of the `bytes` bytes that lie 16 KiB past `position`. A pass that streams a
// large buffer from memory while it stores to one or more other streams outruns the processor's own
// prefetcher; asking this far ahead keeps the reads in flight. The address is formed as an integer, as it
// may lie past the end of the buffer: a prefetch never faults.
inline void prefetchAhead(const void* position, std::uintptr_t bytes) {
    constexpr std::uintptr_t kAheadBytes = 16384;
    constexpr std::uintptr_t kLineBytes = 64;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(position) + kAheadBytes;
    for (std::uintptr_t line = 0; line < bytes; line += kLineBytes)
        _mm_prefetch(reinterpret_cast<const char*>(first + line), _MM_HINT_T0);
}

}  // namespace qxhtl
