#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/qxhtl/dsc/StringBase.h"
#include "platform/qxsysapi/qxsysapi.h"

// Owns one length-prefixed wide string returned by the system-configuration service: a pointer to the
// characters, with the signed 32-bit length stored in the four bytes before them. Null is the empty
// string. One thread at a time.
class CqxBStr {
public:
    CqxBStr() = default;
    ~CqxBStr() { release(); }
    CqxBStr(const CqxBStr&) = delete;
    CqxBStr& operator=(const CqxBStr&) = delete;
    CqxBStr(CqxBStr&& other) noexcept;
    CqxBStr& operator=(CqxBStr&& other) noexcept;

    // Frees the block (from the length field on) and becomes null.
    void release() noexcept;
    const wchar_t* get() const noexcept { return text_; }
    // The holder as an output argument of the service; any text held is released first.
    zySysBStr* address() noexcept;
    std::int32_t length() const noexcept;
    qx::dsc::StringBase toStringBase() const;

    static void freeString(zySysBStr text) noexcept;
    // A new block holding a copy of the text, which the receiver frees with freeString. Null text, a text
    // of 0x3FFFFFFF characters or more, or exhausted memory gives null; a text longer than 32 bits can
    // count throws qx::dsc::exception::OutOfRange.
    static zySysBStr allocate(const wchar_t* text);

private:
    zySysBStr text_ = nullptr;
};

// The holder is passed where the service writes one string pointer.
static_assert(sizeof(CqxBStr) == sizeof(zySysBStr));
static_assert(std::is_standard_layout_v<CqxBStr>);
