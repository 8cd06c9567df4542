#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "platform/qxsysapi/qxsysapi.h"

// The machinery of the COM-style objects that this library hands to the system-configuration service:
// interface maps, interface lookup and reference counting. Reference counts are atomic, so objects may
// be shared between threads.

enum class QXInterfaceEntryKind : std::uint8_t { kEnd, kInterface, kFunction };

using QXInterfaceFunction = HRESULT (*)(void* object, const GUID& iid, void** out, std::uintptr_t data);

// One row of an object's interface map. The map ends with a row of kind kEnd; its first row must be of
// kind kInterface and answers IUnknown.
struct QXInterfaceEntry {
    const GUID* iid;  // a function row without identifier is consulted for every identifier
    QXInterfaceEntryKind kind;
    IUnknown* (*interfaceOf)(void* object);  // kInterface: the interface within the object
    QXInterfaceFunction function;            // kFunction
    std::uintptr_t data;                     // kFunction: handed to the function
};

// The interface row for Interface of an Object (the class whose address the map receives).
template <class Interface, class Object>
constexpr QXInterfaceEntry qxInterfaceEntry(const GUID& iid) {
    return {&iid, QXInterfaceEntryKind::kInterface,
            [](void* object) -> IUnknown* { return static_cast<Interface*>(static_cast<Object*>(object)); },
            nullptr, 0};
}
constexpr QXInterfaceEntry qxFunctionEntry(const GUID* iid, QXInterfaceFunction function,
                                           std::uintptr_t data) {
    return {iid, QXInterfaceEntryKind::kFunction, nullptr, function, data};
}
inline constexpr QXInterfaceEntry kQXInterfaceMapEnd{nullptr, QXInterfaceEntryKind::kEnd, nullptr, nullptr,
                                                     0};

class CQXComObjectRootBase {
public:
    // Looks the identifier up in the map and answers the interface with a new reference: S_OK,
    // E_NOINTERFACE, or E_POINTER for a null out. A null object or a map that does not start with an
    // interface row is a broken object and stops the process.
    static HRESULT internalQueryInterface(void* object, const QXInterfaceEntry* entries, const GUID& iid,
                                          void** out);

    // Called once after construction; a failure abandons the new object.
    HRESULT finalConstruct() { return S_OK; }
    // Called before destruction.
    void finalRelease() {}

protected:
    CQXComObjectRootBase() = default;
    ~CQXComObjectRootBase() = default;
};

// Atomic reference counting, without a critical section per object. Both answer the new count.
struct CQXComMultiThreadModelNoCS {
    static std::int32_t increment(std::atomic<std::int32_t>& count) { return count.fetch_add(1) + 1; }
    static std::int32_t decrement(std::atomic<std::int32_t>& count) { return count.fetch_sub(1) - 1; }
};

template <class ThreadModel>
class CQXComObjectRootEx : public CQXComObjectRootBase {
protected:
    // A count of -1 marks an object being destroyed.
    static constexpr std::int32_t kDestroying = -1;

    // The checks look at the count that the change itself replaced, so no other thread's change can
    // slip in between.
    std::int32_t internalAddRef() {
        const std::int32_t count = ThreadModel::increment(refCount_);
        if (count - 1 == kDestroying)
            std::abort();
        return count;
    }
    std::int32_t internalRelease() {
        const std::int32_t count = ThreadModel::decrement(refCount_);
        if (count + 1 < 1)
            std::abort();
        return count;
    }
    void markDestroying() { refCount_.store(kDestroying); }

private:
    std::atomic<std::int32_t> refCount_{0};
};

// The reference-counted object of class Base. Base derives from CQXComObjectRootEx and its interfaces and
// offers `static const QXInterfaceEntry* interfaceMap()`. The count starts at 0; the creator takes the
// first reference, and the last Release destroys the object.
template <class Base>
class CQXComObject final : public Base {
public:
    template <class... Arguments>
    explicit CQXComObject(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...) {}
    ~CQXComObject() { this->finalRelease(); }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        return CQXComObjectRootBase::internalQueryInterface(static_cast<Base*>(this), Base::interfaceMap(),
                                                            iid, out);
    }
    std::uint32_t AddRef() override { return static_cast<std::uint32_t>(this->internalAddRef()); }
    std::uint32_t Release() override {
        const std::int32_t remaining = this->internalRelease();
        if (remaining == 0) {
            this->markDestroying();
            delete this;
        }
        return static_cast<std::uint32_t>(remaining);
    }

    // A new object holding the caller's first reference; allocation failure throws std::bad_alloc, a failed
    // finalConstruct throws nothing and answers an empty holder with the result in `result`.
    template <class... Arguments>
    static CQXComPtr<CQXComObject> createInstance(HRESULT* result, Arguments&&... arguments) {
        auto* object = new CQXComObject(std::forward<Arguments>(arguments)...);
        CQXComPtr<CQXComObject> held = CQXComPtr<CQXComObject>::share(object);
        const HRESULT constructed = object->finalConstruct();
        if (result)
            *result = constructed;
        if (constructed < 0)
            held.reset();
        return held;
    }
};
