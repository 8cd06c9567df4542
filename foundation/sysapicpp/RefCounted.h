#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/qxapal/CqxCS.h"

namespace qx::dsc {

// A thread-safe reference count: changed only by atomic read-modify-write. The policy also owns a
// recursive critical section for the object's own use.
class RefCountedThreadSafePolicy {
public:
    explicit RefCountedThreadSafePolicy(std::uint32_t initial = 0) : count_(initial) {}
    RefCountedThreadSafePolicy(const RefCountedThreadSafePolicy&) = delete;
    RefCountedThreadSafePolicy& operator=(const RefCountedThreadSafePolicy&) = delete;

    std::uint32_t increment() noexcept { return count_.fetch_add(1, std::memory_order_acq_rel) + 1; }
    std::uint32_t decrement() noexcept { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    CodeMart::CqxCS& mutex() noexcept { return mutex_; }

private:
    std::atomic<std::uint32_t> count_;
    CodeMart::CqxCS mutex_;
};

// Base declares AddRef and Release (pure virtual in it), so that CQXComPtr holds the object; the object
// deletes itself when the last reference goes. Created with one reference.
template <class Base, class Policy>
class RefCountedImplementation : public Base {
public:
    std::uint32_t AddRef() override { return policy_.increment(); }
    std::uint32_t Release() override {
        const std::uint32_t remaining = policy_.decrement();
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    RefCountedImplementation() : policy_(1) {}

private:
    Policy policy_;
};

}  // namespace qx::dsc
