#include "tests/support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> calls{0};
std::atomic<long long> bytes{0};
}  // namespace

long qxtest::operatorNewCalls() {
    return calls.load();
}

long long qxtest::operatorNewBytes() {
    return bytes.load();
}

// The replacement pairs operator new with malloc and operator delete with free; inlining lets the
// compiler see only half of the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++calls;
    bytes += static_cast<long long>(size);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow pair too: left to the runtime (a sanitizer's, say), its blocks would reach the free above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++calls;
    bytes += static_cast<long long>(size);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
