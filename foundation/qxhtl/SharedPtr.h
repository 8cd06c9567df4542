#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/NonCopyable.h"
#include "foundation/qxhtl/err/Allocator.h"

namespace qxhtl {

template <typename T>
struct DeallocatorUsingDelete {
    void operator()(T* object) const noexcept { delete object; }
};

namespace internal {

// The control block of every qxhtl shared pointer. The counts change atomically, so pointers sharing
// one block may be copied and released from several threads. The weak count holds one reference for
// all users together.
class SharedPtrStorageBase : private NonCopyableT {
public:
    void addUse() noexcept { useCount_.fetch_add(1, std::memory_order_relaxed); }
    // Drops one use; the last one disposes of the object and, with no weak holder left, the block.
    void release() noexcept;

    std::int32_t useCount() const noexcept { return useCount_.load(std::memory_order_acquire); }
    std::int32_t weakCount() const noexcept { return weakCount_.load(std::memory_order_acquire); }

protected:
    SharedPtrStorageBase() = default;
    virtual ~SharedPtrStorageBase() = default;
    // Deletes the managed object.
    virtual void dispose() noexcept = 0;
    // Deletes this block.
    virtual void destroy() noexcept = 0;

private:
    std::atomic<std::int32_t> useCount_{1};
    std::atomic<std::int32_t> weakCount_{1};
};

template <typename T, typename Allocator, typename Deallocator = DeallocatorUsingDelete<T>>
class SharedPtrStorageIndirect final : public SharedPtrStorageBase {
    using BlockAllocator = typename Allocator::template rebind<SharedPtrStorageIndirect>;

public:
    // A block over object, or null with the allocation failure raised into the status.
    static SharedPtrStorageIndirect* create(T* object, qxerr::Status& status) noexcept {
        void* block = BlockAllocator::allocate(1, status);
        return block ? new (block) SharedPtrStorageIndirect(object) : nullptr;
    }

private:
    explicit SharedPtrStorageIndirect(T* object) : object_(object) {}
    ~SharedPtrStorageIndirect() override = default;

    void dispose() noexcept override { Deallocator()(object_); }
    void destroy() noexcept override {
        this->~SharedPtrStorageIndirect();
        BlockAllocator::deallocate(this);
    }

    T* object_;
};

}  // namespace internal

// A shared owner that never throws: a failed allocation of its block deletes the object and raises
// -52000 into the status. Copies may live in different threads; one object per thread at a time.
template <typename T, typename Allocator = err::Allocator<int>>
class SharedPtr {
public:
    SharedPtr() noexcept = default;
    // Takes ownership of object in every case; under a status that already holds an error, or when the
    // block cannot be allocated, the object is deleted and the pointer stays empty.
    SharedPtr(T* object, qxerr::Status& status) noexcept {
        if (!object)
            return;
        if (!status.isError())
            storage_ = internal::SharedPtrStorageIndirect<T, Allocator>::create(object, status);
        if (storage_) {
            object_ = object;
        } else {
            DeallocatorUsingDelete<T>()(object);
        }
    }
    SharedPtr(const SharedPtr& other) noexcept : object_(other.object_), storage_(other.storage_) {
        if (storage_)
            storage_->addUse();
    }
    SharedPtr(SharedPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), storage_(std::exchange(other.storage_, nullptr)) {}
    SharedPtr& operator=(SharedPtr other) noexcept {
        std::swap(object_, other.object_);
        std::swap(storage_, other.storage_);
        return *this;
    }
    ~SharedPtr() { reset(); }

    void reset() noexcept {
        if (storage_)
            storage_->release();
        object_ = nullptr;
        storage_ = nullptr;
    }

    T* get() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    T* operator->() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    std::int32_t useCount() const noexcept { return storage_ ? storage_->useCount() : 0; }

private:
    T* object_ = nullptr;
    internal::SharedPtrStorageBase* storage_ = nullptr;
};

}  // namespace qxhtl
