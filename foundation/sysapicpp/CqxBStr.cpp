/*
 * Manages wide strings whose length sits just before the characters. Callers hold the address of
 * the text, while allocation and freeing work on the block that starts at the length field.
 * Ownership moves between holders and is never shared.
 */
#include "foundation/sysapicpp/CqxBStr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>

#include "foundation/qxhtl/dsc/Exceptions.h"

namespace {

// free must get the address malloc returned, which is that of the length field and not of the
// text.
char* blockOf(zySysBStr text) {
    return reinterpret_cast<char*>(text) - sizeof(std::int32_t);
}

}  // namespace

CqxBStr::CqxBStr(CqxBStr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}

CqxBStr& CqxBStr::operator=(CqxBStr&& other) noexcept {
    // Without this test, a move onto itself would free the text and leave the holder null.
    if (this != &other) {
        release();
        text_ = std::exchange(other.text_, nullptr);
    }
    return *this;
}

void CqxBStr::release() noexcept {
    // The member is null before the block is freed, so a repeated release does nothing.
    freeString(std::exchange(text_, nullptr));
}

zySysBStr* CqxBStr::address() noexcept {
    release();
    return &text_;
}

std::int32_t CqxBStr::length() const noexcept {
    if (!text_)
        return 0;
    std::int32_t length;
    std::memcpy(&length, blockOf(text_), sizeof length);
    return length;
}

qx::dsc::StringBase CqxBStr::toStringBase() const {
    return qx::dsc::StringBase(text_);
}

void CqxBStr::freeString(zySysBStr text) noexcept {
    if (text)
        std::free(blockOf(text));
}

zySysBStr CqxBStr::allocate(const wchar_t* text) {
    if (!text)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    if (length > 0xFFFFFFFF)
        throw qx::dsc::exception::OutOfRange("./qx/dsc/NumericCast.h", 67);
    // The block size, count and terminator included, must stay within 32 bits.
    if (length >= 0x3FFFFFFF)
        return nullptr;
    // With a four-byte wchar_t, "abc" takes 4 + (3 + 1) * 4 = 20 bytes.
    void* block = std::malloc(sizeof(std::int32_t) + (length + 1) * sizeof(wchar_t));
    if (!block)
        return nullptr;
    // The limit above keeps the length within the signed field.
    const auto count = static_cast<std::int32_t>(length);
    std::memcpy(block, &count, sizeof count);
    auto* characters = reinterpret_cast<wchar_t*>(static_cast<char*>(block) + sizeof(std::int32_t));
    std::wmemcpy(characters, text, length + 1);
    return characters;
}
