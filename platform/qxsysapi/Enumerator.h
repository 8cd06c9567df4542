/*
 * Provides one enumerator template for items, names and property tags. An element policy decides
 * how a stored element is copied out and how a copy is given back, while the enumerator keeps the
 * elements and a position that next, skip and reset move. Each enumerator owns its elements, so
 * later changes at the source do not affect it.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "platform/qxsysapi/BStr.h"
#include "platform/qxsysapi/ComObject.h"

namespace qxsysapi::detail {

// How elements are handed out: item references gain a reference, names are copied into new strings.
struct UnknownElements {
    using Stored = Ref<IUnknown>;
    using Out = IUnknown*;
    // The temporary Ref adds a reference and detach passes that one to the caller; the stored
    // element keeps its own.
    static bool copyOut(const Stored& element, Out* out) {
        *out = Ref<IUnknown>(element).detach();
        return true;
    }
    static void discard(Out element) { element->Release(); }
};

struct StringElements {
    using Stored = std::wstring;
    using Out = zySysBStr;
    static bool copyOut(const Stored& element, Out* out) { return (*out = allocateBStr(element)) != nullptr; }
    static void discard(Out element) { freeBStr(element); }
};

// Whether an enumerator answers an interface id of its own (the item enumerator has none).
template <const GUID* kInterfaceId>
inline constexpr bool kHasInterfaceId = true;
template <>
inline constexpr bool kHasInterfaceId<nullptr> = false;

struct TagElements {
    using Stored = std::uint32_t;
    using Out = std::uint32_t;
    static bool copyOut(const Stored& element, Out* out) {
        *out = element;
        return true;
    }
    static void discard(Out) {}
};

// A snapshot enumerator over its own copy of the elements. Used by one thread at a time.
template <class Interface, class Elements, const GUID* kInterfaceId>
class Enumerator final : public ComObject<Interface> {
public:
    using Stored = typename Elements::Stored;
    using Out = typename Elements::Out;

    // The position must not exceed the number of elements, because skip subtracts it from the size
    // without a sign.
    explicit Enumerator(std::vector<Stored> elements, std::size_t position = 0)
        : elements_(std::move(elements)), position_(position) {}

    HRESULT next(std::uint32_t count, Out* out, std::uint32_t* fetched) override {
        // fetched may be null only when one element is asked for, since the result code then tells
        // whether it was delivered.
        if (!out || (count != 1 && !fetched))
            return E_POINTER;
        std::uint32_t copied = 0;
        while (copied < count && position_ < elements_.size()) {
            if (!Elements::copyOut(elements_[position_], &out[copied])) {
                // Gives back the copies already made, so the caller has nothing to free after a
                // failure.
                std::for_each(out, out + copied, Elements::discard);
                if (fetched)
                    *fetched = 0;
                return E_OUTOFMEMORY;
            }
            ++copied;
            ++position_;
        }
        if (fetched)
            *fetched = copied;
        // With five elements and position 3, next(4) copies two, sets fetched to 2 and answers
        // S_FALSE.
        return copied == count ? S_OK : S_FALSE;
    }
    HRESULT skip(std::uint32_t count) override {
        const std::size_t remaining = elements_.size() - position_;
        // Stops at the end: with two elements left, skip(4) moves by two and answers S_FALSE.
        position_ += std::min<std::size_t>(count, remaining);
        return count <= remaining ? S_OK : S_FALSE;
    }
    HRESULT reset() override {
        position_ = 0;
        return S_OK;
    }
    // The clone starts at the current position and then moves independently.
    HRESULT clone(Interface** out) override {
        if (!out)
            return E_POINTER;
        *out = new (std::nothrow) Enumerator(elements_, position_);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    IUnknown* findOwnInterface(const GUID& iid) override {
        // if constexpr keeps the null identifier from being dereferenced; such an enumerator
        // answers only IUnknown.
        if constexpr (kHasInterfaceId<kInterfaceId>)
            return iid == *kInterfaceId ? this : nullptr;
        else
            return nullptr;
    }

    std::vector<Stored> elements_;
    std::size_t position_;
};

inline constexpr const GUID* kNoInterfaceId = nullptr;
using ItemEnumerator = Enumerator<IzySysEnumUnknown, UnknownElements, kNoInterfaceId>;
using NameEnumerator = Enumerator<IzySysEnumStringList, StringElements, &IID_IzySysEnumStringList>;
using TagEnumerator = Enumerator<IzySysEnumPropertyTag, TagElements, &IID_IzySysEnumPropertyTag>;

}  // namespace qxsysapi::detail
