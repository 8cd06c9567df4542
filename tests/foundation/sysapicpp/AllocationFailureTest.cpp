// Allocation failures surface as std::bad_alloc: operator new of this executable can be told to fail
// for one block size. A test executable of its own, since it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"
#include "foundation/sysapicpp/FrameworkHandle.h"
#include "tests/foundation/sysapicpp/StandInFixture.h"

namespace {
std::atomic<std::size_t> failingSize{0};
// The last block of this size handed out, and whether it was given back since.
std::atomic<std::size_t> trackedSize{0};
std::atomic<void*> trackedBlock{nullptr};
std::atomic<bool> trackedBlockFreed{false};
}  // namespace

// The replacements pair every form of operator new with malloc and of operator delete with free, so that
// objects of shared libraries are released consistently; inlining lets the compiler see only half of a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

void* allocate(std::size_t size) {
    if (size != 0 && size == failingSize.load())
        return nullptr;
    void* block = std::malloc(size ? size : 1);
    if (size != 0 && size == trackedSize.load()) {
        trackedBlock = block;
        trackedBlockFreed = false;
    }
    return block;
}

void release(void* p) {
    if (p && p == trackedBlock.load())
        trackedBlockFreed = true;
    std::free(p);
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
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}

namespace sysapicpp::test {
namespace {

class AllocationFailureTest : public StandInTest {
protected:
    void TearDown() override {
        failingSize = 0;
        trackedSize = 0;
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

// Only the copied GUID value has this size while a clone is made.
TEST_F(AllocationFailureTest, CloneWhoseCopyFailsAnswersOutOfMemoryAndNoBag) {
    const CQXComPtr<IzySysPropertyBag4> bag = CzyDynamicPropertyBag::create();
    ASSERT_EQ(bag->setInt32(1, 5), S_OK);
    ASSERT_EQ(bag->setGuid(2, GUID{}), S_OK);
    trackedSize = sizeof(CQXComObject<CzyDynamicPropertyBag>);
    failingSize = sizeof(CzyTemplatePropertyValue<_GUID>);
    IzySysPropertyBag4* copy = reinterpret_cast<IzySysPropertyBag4*>(1);
    EXPECT_EQ(bag->clone(&copy), static_cast<HRESULT>(0x8007000Eu));
    EXPECT_EQ(copy, nullptr);
    failingSize = 0;
    EXPECT_NE(trackedBlock.load(), nullptr);
    EXPECT_TRUE(trackedBlockFreed.load());
    EXPECT_EQ(bag->hasProperty(2), S_OK);
}

}  // namespace
}  // namespace sysapicpp::test
