// Allocation failures surface as std::bad_alloc: operator new of this executable can be told to fail
// for one block size. A test executable of its own, since it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "foundation/sysapicpp/FrameworkHandle.h"
#include "tests/foundation/sysapicpp/StandInFixture.h"

namespace {
std::atomic<std::size_t> failingSize{0};
}

// The replacements pair every form of operator new with malloc and of operator delete with free, so that
// objects of shared libraries are released consistently; inlining lets the compiler see only half of a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

void* allocate(std::size_t size) {
    if (size != 0 && size == failingSize.load())
        return nullptr;
    return std::malloc(size ? size : 1);
}

void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace sysapicpp::test {
namespace {

class AllocationFailureTest : public StandInTest {
protected:
    void TearDown() override {
        failingSize = 0;
        StandInTest::TearDown();
    }
};

TEST_F(AllocationFailureTest, NotificationHandlerThatCannotBeAllocatedThrowsBadAlloc) {
    DeviceFrameworkHandle framework;
    framework.instantiate();
    failingSize = sizeof(NotificationHandlerObject);
    EXPECT_THROW(framework.registerNotificationHandler("//localhost/qxfgen6634", 0), std::bad_alloc);
    failingSize = 0;
    EXPECT_EQ(qxsysapi::testing::callCount(qxsysapi::testing::Interface::kFramework, 8), 0u);
    framework.registerNotificationHandler("//localhost/qxfgen6634", 0);
    EXPECT_EQ(qxsysapi::testing::notificationHandlerCount(), 1u);
}

}  // namespace
}  // namespace sysapicpp::test
