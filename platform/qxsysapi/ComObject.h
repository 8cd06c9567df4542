#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/qxsysapi/qxsysapi.h"

namespace qxsysapi::detail {

// Bookkeeping of living objects, for the testing header.
void objectCreated();
void objectDestroyed();
int liveObjectCount();

// Reference counting and interface lookup shared by the service's objects. An object starts with the
// creator's reference. Any thread may add and release references.
template <class Interface>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out)
            return E_POINTER;
        IUnknown* found = findInterface(iid);
        *out = found;
        if (!found)
            return E_NOINTERFACE;
        found->AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++count_; }
    std::uint32_t Release() override {
        const std::uint32_t remaining = --count_;
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    ComObject() { objectCreated(); }
    virtual ~ComObject() { objectDestroyed(); }

    // The interfaces answered besides IUnknown; null for any other identifier.
    virtual IUnknown* findOwnInterface(const GUID& iid) = 0;

private:
    IUnknown* findInterface(const GUID& iid) {
        if (iid == IID_IUnknown)
            return static_cast<Interface*>(this);
        return findOwnInterface(iid);
    }

    std::atomic<std::uint32_t> count_{1};
};

// One counted reference.
template <class T>
class Ref {
public:
    Ref() = default;
    // Takes over a reference the caller holds.
    static Ref adopt(T* pointer) {
        Ref ref;
        ref.pointer_ = pointer;
        return ref;
    }
    // Adds a reference of its own.
    static Ref share(T* pointer) {
        if (pointer)
            pointer->AddRef();
        return adopt(pointer);
    }
    Ref(const Ref& other) : pointer_(other.pointer_) {
        if (pointer_)
            pointer_->AddRef();
    }
    Ref(Ref&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~Ref() {
        if (pointer_)
            pointer_->Release();
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // Hands the reference to the caller.
    T* detach() { return std::exchange(pointer_, nullptr); }

private:
    T* pointer_ = nullptr;
};

}  // namespace qxsysapi::detail
