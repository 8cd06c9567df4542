/*
 * Keeps a zero-terminated byte string in one owned buffer of capacity + 1 bytes and reports
 * failures through a status instead of exceptions. The copying constructors and append get their
 * room from reserve, while assign builds a separate string and swaps it in when the text does not
 * fit. Characters are copied first, then terminateAt sets terminator and length together.
 * terminateAt needs a buffer, so each path to it has allocated one or established that one exists.
 */
#include "foundation/qxhtl/BasicString.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/qxhtl/err/Allocator.h"

namespace qxhtl {
namespace {

using CharAllocator = err::Allocator<char>;
// One below the 64-bit maximum, so that capacity + 1, with the terminator's byte, cannot wrap to
// 0.
constexpr std::uint64_t kMaxCapacity = static_cast<std::uint64_t>(-1) - 1;

// A new buffer of capacity + 1 bytes, or null with the failure raised.
char* allocateBuffer(std::uint64_t capacity, qxerr::Status& status) noexcept {
    if (capacity > kMaxCapacity) {
        err::raiseAllocationFailure(status);
        return nullptr;
    }
    return CharAllocator::allocate(capacity + 1, status);
}

}  // namespace

BasicString::BasicString(const char* text, qxerr::Status& status) noexcept {
    const std::uint64_t n = std::strlen(text);
    reserve(n, status);
    if (status.isError())
        return;
    std::memcpy(data_, text, n);
    terminateAt(n);
}

BasicString::BasicString(const BasicString& other, qxerr::Status& status) noexcept {
    reserve(other.length_, status);
    if (status.isError())
        return;
    std::memcpy(data_, other.c_str(), other.length_);
    terminateAt(other.length_);
}

BasicString::BasicString(BasicString&& other) noexcept {
    swap(other);
}

BasicString& BasicString::operator=(BasicString&& other) noexcept {
    // The temporary ends up with the old buffer and frees it; a string assigned to itself gets its
    // text back.
    BasicString moved(std::move(other));
    swap(moved);
    return *this;
}

BasicString::~BasicString() {
    CharAllocator::deallocate(data_);
}

void BasicString::swap(BasicString& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
}

void BasicString::terminateAt(std::uint64_t length) noexcept {
    data_[length] = '\0';
    length_ = length;
}

void BasicString::reserve(std::uint64_t n, qxerr::Status& status) noexcept {
    // A capacity of 0 means there is no buffer, so even a request for 0 goes on to allocate one.
    if (capacity_ >= n && capacity_ != 0)
        return;
    std::uint64_t target = std::max(n, kMinimumCapacity);
    // From a capacity of 127, a request for 130 gives 190 and one for 200 gives 200.
    target = std::max(target, capacity_ + capacity_ / 2);
    if (target > kMaxCapacity) {
        err::raiseAllocationFailure(status);
        return;
    }
    if (status.isError())
        return;
    char* buffer = allocateBuffer(target, status);
    if (!buffer)
        return;
    if (data_)
        std::memcpy(buffer, data_, length_);
    buffer[length_] = '\0';
    CharAllocator::deallocate(data_);
    data_ = buffer;
    capacity_ = target;
}

void BasicString::append(const char* first, const char* last, qxerr::Status& status) noexcept {
    const auto n = static_cast<std::uint64_t>(last - first);
    // Compares by subtraction, because length_ + n itself could wrap.
    if (n > static_cast<std::uint64_t>(-1) - length_) {
        err::raiseAllocationFailure(status);
        return;
    }
    // Serves only to work out an offset later, as reserve may free the old buffer.
    const char* oldStart = data_;
    reserve(length_ + n, status);
    if (status.isError())
        return;
    // A source inside our own text moved with the buffer.
    if (oldStart && first >= oldStart && first <= oldStart + length_)
        first = data_ + (first - oldStart);
    std::memmove(data_ + length_, first, n);
    terminateAt(length_ + n);
}

void BasicString::append(const char* text, qxerr::Status& status) noexcept {
    append(text, text + std::strlen(text), status);
}

void BasicString::erase(std::uint64_t position, std::uint64_t count) noexcept {
    if (position > length_)
        return;
    // Clips the count to the text: erase(4, 10) on "abcdef" removes 2. A string without a buffer
    // gets 0 here and so never reaches terminateAt.
    const std::uint64_t removed = std::min(count, length_ - position);
    if (removed == 0)
        return;
    std::memmove(data_ + position, data_ + position + removed, length_ - position - removed);
    terminateAt(length_ - removed);
}

void BasicString::assign(const char* text, std::uint64_t n, qxerr::Status& status) noexcept {
    if (status.isError())
        return;
    if (n == 0) {
        erase(0, length_);
        return;
    }
    if (capacity_ < n) {
        // Built aside so that a failure leaves the old text in place.
        BasicString fresh;
        const std::uint64_t target = std::max(n, kMinimumCapacity);
        fresh.data_ = allocateBuffer(target, status);
        if (!fresh.data_ || status.isError())
            return;
        fresh.capacity_ = target;
        // text may lie in the old buffer, which stays alive until fresh is destroyed after the
        // swap.
        std::memcpy(fresh.data_, text, n);
        fresh.terminateAt(n);
        swap(fresh);
        return;
    }
    // n is above 0 here, so enough capacity implies a buffer. memmove allows text to be part of
    // this same string.
    std::memmove(data_, text, n);
    terminateAt(n);
}

// last must not precede first, or the unsigned difference becomes a huge length.
void BasicString::assignRange(const char* first, const char* last, qxerr::Status& status) noexcept {
    assign(first, static_cast<std::uint64_t>(last - first), status);
}

void BasicString::assignCString(const char* text, qxerr::Status& status) noexcept {
    assign(text, std::strlen(text), status);
}

}  // namespace qxhtl
