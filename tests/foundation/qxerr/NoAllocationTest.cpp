// The success path of the status layer allocates nothing: every heap allocation in this executable is
// counted, and every detail allocation goes through a status's reallocation callback.
#include <gtest/gtest.h>

#include "foundation/qxerr/Boundary.h"
#include "foundation/qxerr/ThrowingStatus.h"
#include "tests/support/CountingNew.h"

namespace qxerr {
namespace {

long detailAllocations = 0;

bool countingReallocate(Status& status, std::int32_t capacity) {
    if (capacity != 0)
        ++detailAllocations;
    return Status::defaultReallocate(status, capacity);
}

TEST(NoAllocationTest, SuccessPathAllocatesNothing) {
    const long newBefore = qxtest::operatorNewCalls();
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
    EXPECT_EQ(qxtest::operatorNewCalls() - newBefore, 0);
    EXPECT_EQ(detailAllocations, 0);
}

TEST(NoAllocationTest, RaisingAllocatesOneFirstBuffer) {
    detailAllocations = 0;
    Status status;
    status.reallocate = &countingReallocate;
    Status::setCodeWithConstant(status, -1, QXERR_SITE("-1"));
    EXPECT_EQ(detailAllocations, 1);
    EXPECT_EQ(status.capacity, 512u);
}

}  // namespace
}  // namespace qxerr
