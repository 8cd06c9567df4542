// Replaces the global operator new of the test executable with one that, while a test arms it, sets
// errno as an allocator may: a failure report must take errno before it builds a string.
#include "tests/foundation/qxsysq/ErrnoSettingNew.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> errnoOfAllocations{0};
}  // namespace

qxtest::AllocationsSetErrno::AllocationsSetErrno(int error) {
    errnoOfAllocations = error;
}

qxtest::AllocationsSetErrno::~AllocationsSetErrno() {
    errnoOfAllocations = 0;
}

// The replacement pairs operator new with malloc and operator delete with free; inlining lets the
// compiler see only half of the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (const int error = errnoOfAllocations.load())
        errno = error;
    return p;
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
