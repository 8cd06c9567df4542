#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qxwgen {

// A name of at most 511 bytes kept in place, NUL-terminated. Callers check a name's length with their
// own error first; an assignment that would not fit is refused (0xBFFA82A8) and leaves the text as it
// was.
class FixedString {
public:
    static constexpr std::uint32_t kCapacity = 512;
    static constexpr std::uint32_t kMaxLength = kCapacity - 1;

    FixedString() = default;

    void clear();
    std::uint32_t length() const { return length_; }
    const char* text() const { return text_; }
    std::string_view view() const { return {text_, length_}; }
    bool empty() const { return length_ == 0; }

    void assign(const char* text, std::size_t length);
    void assign(const char* text);

    friend bool operator==(const FixedString& a, const FixedString& b) { return a.view() == b.view(); }

private:
    char text_[kCapacity] = {};
    std::uint32_t length_ = 0;
};

static_assert(sizeof(FixedString) == 516);

}  // namespace qxwgen
