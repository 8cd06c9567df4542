#pragma once

#include <cstddef>

// The wide string of the configuration-service interfaces: 32-bit characters, always followed by a zero
// character, length limited to 32 bits. Storage comes from qx::dsc::allocate and friends, so failures
// throw std::bad_alloc; a text too long throws qx::dsc::exception::OutOfRange. One thread at a time.
namespace qx::dsc {

class StringBase {
public:
    // Empty: storage for one character, which is 0.
    StringBase();
    // A copy of a zero-terminated text; null is taken as empty.
    explicit StringBase(const wchar_t* text);
    // An exact copy: its storage holds just the characters and the terminator.
    StringBase(const StringBase& other);
    StringBase(StringBase&& other) noexcept;
    StringBase& operator=(const StringBase& other);
    StringBase& operator=(StringBase&& other) noexcept;
    ~StringBase();

    // Replaces the text by a zero-terminated text (null is taken as empty). The storage is resized to
    // exactly fit when it is too small or more than twice as large as needed.
    void assign(const wchar_t* text);
    // Replaces the text by narrow text in the current locale's character set, converted to wide
    // characters; null or empty gives the empty string, an undecodable byte becomes one "?". Throws
    // exception::InvalidLocale when the locale's character set cannot be converted.
    void assignNarrow(const char* text);
    // Frees the storage; the string then has none and reads as empty.
    void release() noexcept;

    std::size_t length() const noexcept { return static_cast<std::size_t>(end_ - begin_); }
    const wchar_t* c_str() const noexcept { return begin_ ? begin_ : L""; }
    const wchar_t* begin() const noexcept { return c_str(); }
    const wchar_t* end() const noexcept { return begin_ ? end_ : begin(); }
    // Characters the storage holds besides the terminator.
    std::size_t capacity() const noexcept {
        return begin_ ? static_cast<std::size_t>(storageEnd_ - begin_) - 1 : 0;
    }

private:
    void swap(StringBase& other) noexcept;

    wchar_t* begin_ = nullptr;
    wchar_t* end_ = nullptr;
    wchar_t* storageEnd_ = nullptr;
};

static_assert(sizeof(StringBase) == 3 * sizeof(wchar_t*));

}  // namespace qx::dsc
