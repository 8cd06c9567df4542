// The success path of the status layer allocates nothing: every heap allocation in this executable is
// counted, and every detail allocation goes through a status's reallocation callback.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "foundation/qxerr/Boundary.h"
#include "foundation/qxerr/ThrowingStatus.h"

namespace {
std::atomic<long> operatorNewCalls{0};
}

// The replacement pairs operator new with malloc and operator delete with free; inlining lets the
// compiler see only half of the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++operatorNewCalls;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qxerr {
namespace {

long detailAllocations = 0;

bool countingReallocate(Status& status, std::int32_t capacity) {
    if (capacity != 0) ++detailAllocations;
    return Status::defaultReallocate(status, capacity);
}

TEST(NoAllocationTest, SuccessPathAllocatesNothing) {
    const long newBefore = operatorNewCalls;
    detailAllocations = 0;
    for (int i = 0; i < 1000; ++i) {
        Status status;
        status.reallocate = &countingReallocate;
        Status::setCode(status, 0);
        Status callee;
        callee.reallocate = &countingReallocate;
        Status::mergeFrom(status, callee);
        Status::mergeCopy(status, callee);
        callAtBoundary(status, [] {});
        ThrowingStatus scoped;
        Status::mergeFrom(scoped, status);
    }
    EXPECT_EQ(operatorNewCalls - newBefore, 0);
    EXPECT_EQ(detailAllocations, 0);
}

TEST(NoAllocationTest, RaisingAllocatesOneFirstBuffer) {
    detailAllocations = 0;
    Status status;
    status.reallocate = &countingReallocate;
    Status::setCodeWithConstant(status, -1, QXERR_SITE(-1));
    EXPECT_EQ(detailAllocations, 1);
    EXPECT_EQ(status.capacity, 512u);
}

}  // namespace
}  // namespace qxerr
