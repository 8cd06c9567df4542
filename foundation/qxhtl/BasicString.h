#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/qxerr/Status.h"

namespace qxhtl {

// An 8-bit string whose operations never throw. An allocation failure raises -52000 into the status
// passed by reference and leaves the text unchanged; every operation that takes a status does nothing
// once the status holds an error, so a sequence of operations needs one check at its end.
//
// After every successful operation the text is zero-terminated; a string without a buffer (default
// constructed, or built under a failed status) reads as "". One thread at a time per string.
class BasicString {
public:
    static constexpr std::uint64_t kMinimumCapacity = 127;

    BasicString() noexcept = default;
    // A copy of the zero-terminated text. Even an empty text allocates (capacity 127).
    BasicString(const char* text, qxerr::Status& status) noexcept;
    // A copy of another string.
    BasicString(const BasicString& other, qxerr::Status& status) noexcept;
    BasicString(BasicString&& other) noexcept;
    BasicString& operator=(BasicString&& other) noexcept;
    BasicString(const BasicString&) = delete;
    BasicString& operator=(const BasicString&) = delete;
    ~BasicString();

    // Grows the capacity to at least n: 127 characters at least, otherwise by half.
    void reserve(std::uint64_t n, qxerr::Status& status) noexcept;
    // Appends [first, last); the range may lie inside this string's own text.
    void append(const char* first, const char* last, qxerr::Status& status) noexcept;
    void append(const char* text, qxerr::Status& status) noexcept;
    // Removes up to count characters at position; a position beyond the text removes nothing.
    void erase(std::uint64_t position, std::uint64_t count) noexcept;
    // Replace the text; an empty replacement keeps the buffer.
    void assign(const char* text, std::uint64_t n, qxerr::Status& status) noexcept;
    void assignRange(const char* first, const char* last, qxerr::Status& status) noexcept;
    void assignCString(const char* text, qxerr::Status& status) noexcept;

    const char* c_str() const noexcept { return data_ ? data_ : ""; }
    std::uint64_t length() const noexcept { return length_; }
    std::uint64_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return length_ == 0; }
    bool hasBuffer() const noexcept { return data_ != nullptr; }

private:
    void terminateAt(std::uint64_t length) noexcept;
    void swap(BasicString& other) noexcept;

    char* data_ = nullptr;
    std::uint64_t capacity_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace qxhtl
