#pragma once

// The status record that every platform library of the family shares, as a stand-in sees it through its
// own C type of the same layout {code, capacity, reallocate, detail}: 0 success, positive a warning,
// negative an error; the detail text (one JSON object) sits in a buffer of `capacity` bytes holding the
// text, zeros after it and 'J' in its last byte, resized only through the record's own `reallocate`.
// Header-only, so that each stand-in library carries its own copy.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qxplatform {

// An error replaces success or a warning, a warning replaces success; otherwise the first code stays.
inline bool takesEffect(std::int32_t current, std::int32_t next) {
    return current == 0 ? next != 0 : current > 0 && next < 0;
}

template <typename Status>
bool writeDetail(Status& status, const char* text) {
    const std::size_t length = std::strlen(text);
    const auto required = static_cast<std::int32_t>(length + 2);
    if (status.capacity < static_cast<std::uint32_t>(required) &&
        (!status.reallocate || !status.reallocate(&status, required)))
        return false;
    if (!status.detail)
        return false;
    std::memcpy(status.detail, text, length + 1);
    std::memset(status.detail + length, 0, status.capacity - length - 1);
    status.detail[status.capacity - 1] = 'J';
    return true;
}

// Reports `code` by precedence; a code that takes effect writes {"<debugMember>":{"code":..,"reason":..}}.
template <typename Status>
void report(Status* status, std::int32_t code, const char* debugMember, const char* reason) {
    if (!status || !takesEffect(status->code, code))
        return;
    status->code = code;
    char text[256];
    const int length = std::snprintf(text, sizeof text, R"({"%s":{"code":%d,"reason":"%s"}})", debugMember,
                                     static_cast<int>(code), reason);
    const bool written =
        length > 0 && static_cast<std::size_t>(length) < sizeof text && writeDetail(*status, text);
    if (!written && status->detail)
        writeDetail(*status, "{}");
}

// A record that its holder owns, whose detail grows on the heap.
template <typename Status>
struct OwnedStatus : Status {
    OwnedStatus() : Status{0, 0, &grow, nullptr} {}
    ~OwnedStatus() { std::free(this->detail); }
    OwnedStatus(const OwnedStatus&) = delete;
    OwnedStatus& operator=(const OwnedStatus&) = delete;

    static bool grow(Status* status, std::int32_t capacity) {
        auto* buffer = static_cast<char*>(std::realloc(status->detail, static_cast<std::size_t>(capacity)));
        if (!buffer)
            return false;
        status->detail = buffer;
        status->capacity = static_cast<std::uint32_t>(capacity);
        return true;
    }
};

}  // namespace qxplatform
