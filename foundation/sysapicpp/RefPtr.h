#pragma once

#include <utility>

namespace qx::dsc {

// One counted reference to an object with addReference and releaseReference. Copies share the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Takes over a reference the caller holds.
    static RefPtr adopt(T* pointer) noexcept {
        RefPtr ref;
        ref.pointer_ = pointer;
        return ref;
    }
    RefPtr(const RefPtr& other) noexcept : pointer_(other.pointer_) {
        if (pointer_)
            pointer_->addReference();
    }
    RefPtr(RefPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~RefPtr() {
        if (pointer_)
            pointer_->releaseReference();
    }

    T* get() const noexcept { return pointer_; }
    T* operator->() const noexcept { return pointer_; }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

private:
    T* pointer_ = nullptr;
};

}  // namespace qx::dsc
