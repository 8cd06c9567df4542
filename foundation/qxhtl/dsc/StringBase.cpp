/*
 * Keeps a zero-terminated wide text in one heap block described by three pointers: begin_, end_ at
 * the terminator and storageEnd_ just past the block. All three are null after release or after
 * being moved from. assign edits the block in place or resizes it, while copy assignment and
 * assignNarrow build a second string and swap it in, so an exception leaves the old text intact.
 */
#include "foundation/qxhtl/dsc/StringBase.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/qxhtl/dsc/Memory.h"
#include "foundation/qxhtl/dsc/NarrowToWide.h"

namespace qx::dsc {
namespace {

constexpr std::size_t kMaxLength = 0xFFFFFFFF;

}  // namespace

StringBase::StringBase() {
    begin_ = static_cast<wchar_t*>(allocate(sizeof(wchar_t)));
    *begin_ = 0;
    end_ = begin_;
    storageEnd_ = begin_ + 1;
}

// The delegated constructor has finished by the time assign runs, so if assign throws, the
// destructor still frees the first block.
StringBase::StringBase(const wchar_t* text) : StringBase() {
    assign(text);
}

StringBase::StringBase(const StringBase& other) : StringBase() {
    assign(other.c_str());
}

StringBase::StringBase(StringBase&& other) noexcept {
    swap(other);
}

StringBase& StringBase::operator=(const StringBase& other) {
    StringBase copy(other);
    swap(copy);
    return *this;
}

StringBase& StringBase::operator=(StringBase&& other) noexcept {
    StringBase moved(std::move(other));
    swap(moved);
    return *this;
}

StringBase::~StringBase() {
    release();
}

void StringBase::swap(StringBase& other) noexcept {
    std::swap(begin_, other.begin_);
    std::swap(end_, other.end_);
    std::swap(storageEnd_, other.storageEnd_);
}

void StringBase::assign(const wchar_t* text) {
    if (!text)
        text = L"";
    const std::size_t n = std::wcslen(text);
    if (n > kMaxLength)
        throw exception::OutOfRange("./qx/dsc/NumericCast.h", 67);
    if (begin_ && text == begin_)
        return;
    // A text inside our own storage is moved in place: resizing first could free it.
    const bool ownText = begin_ && text > begin_ && text < storageEnd_;
    // With capacity 10, a text of 5 keeps the block and a text of 4 shrinks it, as 10 > 8.
    if (!ownText && (!begin_ || capacity() < n || capacity() > 2 * n)) {
        begin_ = static_cast<wchar_t*>(reallocate(begin_, (n + 1) * sizeof(wchar_t)));
        storageEnd_ = begin_ + n + 1;
    }
    std::wmemmove(begin_, text, n);
    begin_[n] = 0;
    end_ = begin_ + n;
}

void StringBase::assignNarrow(const char* text) {
    const std::size_t n = text ? std::strlen(text) : 0;
    if (n > kMaxLength)
        throw exception::OutOfRange("./qx/dsc/NumericCast.h", 67);
    if (n == 0) {
        assign(L"");
        return;
    }
    StringBase converted;
    // One slot per byte plus the terminator is the most that can be filled; multi-byte characters
    // leave some slots unused.
    converted.begin_ = static_cast<wchar_t*>(reallocate(converted.begin_, (n + 1) * sizeof(wchar_t)));
    converted.storageEnd_ = converted.begin_ + n + 1;
    const std::size_t written = osdep::toWide(text, text + n, "", converted.begin_);
    converted.begin_[written] = 0;
    converted.end_ = converted.begin_ + written;
    swap(converted);
}

void StringBase::release() noexcept {
    deallocate(begin_);
    begin_ = end_ = storageEnd_ = nullptr;
}

}  // namespace qx::dsc
