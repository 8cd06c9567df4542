#pragma once

#include <utility>

#include "platform/qxsysapi/qxsysapi.h"

// One counted reference to a COM-style interface: AddRef when shared in, Release when dropped. Copies
// share the object. One thread at a time per holder; the object itself may be shared.
template <class T>
class CQXComPtr {
public:
    CQXComPtr() = default;
    // Takes over a reference the caller holds.
    static CQXComPtr adopt(T* pointer) noexcept {
        CQXComPtr ref;
        ref.pointer_ = pointer;
        return ref;
    }
    // Adds a reference of its own.
    static CQXComPtr share(T* pointer) noexcept {
        if (pointer)
            pointer->AddRef();
        return adopt(pointer);
    }
    CQXComPtr(const CQXComPtr& other) noexcept : pointer_(other.pointer_) {
        if (pointer_)
            pointer_->AddRef();
    }
    CQXComPtr(CQXComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    CQXComPtr& operator=(CQXComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~CQXComPtr() { reset(); }

    void reset() noexcept {
        if (T* old = std::exchange(pointer_, nullptr))
            old->Release();
    }
    T* get() const noexcept { return pointer_; }
    T* operator->() const noexcept { return pointer_; }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }
    // The holder as an output argument; any reference held is dropped first.
    T** address() noexcept {
        reset();
        return &pointer_;
    }
    // Hands the reference to the caller.
    T* detach() noexcept { return std::exchange(pointer_, nullptr); }

private:
    T* pointer_ = nullptr;
};
