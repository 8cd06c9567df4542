/*
 * Inserts JSON members into a text in the caller's buffer, in place: the tail of the text moves
 * right and the member is written into the gap. The insert and add functions all end in
 * insertMember, which measures the member, counts the zeros up to the sentinel and writes only
 * when everything fits. The add functions wrap that attempt in withGrowth, which asks a callback
 * for more room and tries again. initBuffer has to mark the buffer first, because the free room is
 * read from the bytes themselves.
 */
#include "foundation/qxerr/json/JsonWriter.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/qxerr/Status.h"
#include "foundation/qxerr/json/JsonReader.h"

namespace qxerr::json {
namespace {

char matchingOpen(char close) {
    return close == '}' ? '{' : '[';
}
char matchingClose(char open) {
    return open == '{' ? '}' : ']';
}

// Zero bytes between the text's terminator and the sentinel.
std::size_t freeRoom(const char* terminator) {
    // The scan ends at the first non-zero byte, so it relies on the sentinel with only zeros
    // before it. For "{}" in 8 bytes the terminator is at index 2 and the sentinel at 7, which
    // leaves 4.
    const char* p = terminator + 1;
    while (*p == '\0')
        ++p;
    return static_cast<std::size_t>(p - terminator - 1);
}

const char* escapeOf(unsigned char c) {
    switch (c) {
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        default:
            return nullptr;
    }
}

// Asked after escapeOf, because a newline is below 0x20 too but has a two-character form. Bytes
// from 0x80 up are copied unchanged, so UTF-8 text survives.
bool needsUnicodeEscape(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// The text of one member value: either a literal (already JSON) or a string to quote and escape.
struct MemberValue {
    const char* text;
    bool quoted;

    // Has to equal the number of bytes write() produces, since insertMember opens a gap of this
    // size; the 2 counts the quotes.
    std::size_t length() const { return quoted ? escapedLength(text) + 2 : std::strlen(text); }
    char* write(char* out) const {
        if (!quoted) {
            std::size_t n = std::strlen(text);
            std::memcpy(out, text, n);
            return out + n;
        }
        *out++ = '"';
        out = writeEscaped(out, text);
        *out++ = '"';
        return out;
    }
};

// The insertion rules: where the member goes and on which side a comma is needed.
char* insertMember(char* position, const char* name, const MemberValue& value) {
    if (!position)
        return nullptr;
    // The 3 is two quotes and a colon. Adding "b" with value 7 at the closing brace of {"a":5}
    // takes 4 + 1 bytes plus a comma, 6 in all.
    const std::size_t memberLength = (name ? escapedLength(name) + 3 : 0) + value.length();
    char* at = position;
    bool commaBefore = false;
    bool commaAfter = false;
    const char c = *position;
    // Appending at a closing bracket needs a comma unless the nearest character before it, white
    // space aside, is the opening bracket of an empty container.
    if (c == '}' || c == ']') {
        const char* before = position - 1;
        while (isWhiteSpace(*before))
            --before;
        commaBefore = *before != matchingOpen(c);
    } else if (c == '{' || c == '[') {
        at = position + 1;
        const char* after = at;
        while (isWhiteSpace(*after))
            ++after;
        commaAfter = *after != matchingClose(c);
    } else if (c != '\0') {
        // The position is right behind an earlier member, perhaps on the comma that follows it.
        // The new comma goes in front and an existing one still separates the rest.
        commaBefore = true;
    }
    const std::size_t total = memberLength + (commaBefore || commaAfter ? 1 : 0);
    char* terminator = at + std::strlen(at);
    // Checked before any byte moves, so a refused insert leaves the text intact and can be
    // repeated after growing.
    if (freeRoom(terminator) < total)
        return nullptr;
    // The extra byte takes the terminator along. Name and value are read after this move, so they
    // must not point into the part that shifts.
    std::memmove(at + total, at, static_cast<std::size_t>(terminator - at) + 1);
    char* out = at;
    if (commaBefore)
        *out++ = ',';
    if (name)
        out = writeKey(out, name);
    out = value.write(out);
    // out stays on this comma, so another insert at the answered position lands between the two
    // members.
    if (commaAfter)
        *out = ',';
    return out;
}

// A null from insert means the member did not fit, and the next round uses the position in the
// grown buffer. The callback must add room or answer null, or the loop would not end.
template <typename Insert>
char* withGrowth(char* position, GrowCallback grow, void* context, Insert insert) {
    while (position) {
        if (char* after = insert(position))
            return after;
        if (!grow)
            return nullptr;
        position = grow(position, context);
    }
    return nullptr;
}

char* addValue(char* position, const char* name, const MemberValue& value, GrowCallback grow, void* context) {
    return withGrowth(position, grow, context, [&](char* p) { return insertMember(p, name, value); });
}

template <typename... Args>
char* insertFormatted(char* position, const char* name, const char* format, Args... args) {
    // The longest number, the 64-bit maximum, has 20 digits. insertMember copies the text before
    // this array goes away.
    char digits[32];
    std::snprintf(digits, sizeof digits, format, args...);
    return insertMember(position, name, {digits, false});
}

// Re-marks a buffer of `size` bytes holding a text: zeros after it, the sentinel last.
void markBuffer(char* buffer, std::size_t size) {
    std::size_t length = std::strlen(buffer);
    std::memset(buffer + length, 0, size - length - 1);
    buffer[size - 1] = kSentinel;
}

}  // namespace

char* initBuffer(char* buffer, std::size_t size, const char* text) {
    const char* source = text ? text : buffer;
    std::size_t length = std::strlen(source);
    // Terminator and sentinel need two bytes beyond the text: "{}" fits in 4 bytes but not in 3.
    if (length == 0 || length + 1 >= size)
        return nullptr;
    if (text)
        std::memcpy(buffer, text, length + 1);
    markBuffer(buffer, size);
    return buffer + length - 1;
}

std::size_t escapedLength(const char* text) {
    std::size_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // Uses the same tests in the same order as writeEscaped, so the count matches the bytes
        // written.
        n += escapeOf(*p) ? 2 : needsUnicodeEscape(*p) ? 6 : 1;
    }
    return n;
}

char* writeEscaped(char* out, const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (const char* escape = escapeOf(*p)) {
            *out++ = escape[0];
            *out++ = escape[1];
        } else if (needsUnicodeEscape(*p)) {
            // snprintf adds a terminator, so it writes here first; only the six characters go to
            // out, where the next byte may lie outside the measured room.
            char hex[7];
            std::snprintf(hex, sizeof hex, "\\u%04x", *p);
            std::memcpy(out, hex, 6);
            out += 6;
        } else {
            *out++ = static_cast<char>(*p);
        }
    }
    return out;
}

char* writeKey(char* out, const char* name) {
    if (!name)
        return out;
    *out++ = '"';
    out = writeEscaped(out, name);
    *out++ = '"';
    *out++ = ':';
    return out;
}

char* insertString(char* position, const char* name, const char* value) {
    return insertMember(position, name, {value, true});
}
char* insertRaw(char* position, const char* name, const char* rawJson) {
    return insertMember(position, name, {rawJson, false});
}
char* insertBool(char* position, const char* name, bool value) {
    return insertMember(position, name, {value ? "true" : "false", false});
}
char* insertInt32(char* position, const char* name, std::int32_t value) {
    return insertFormatted(position, name, "%" PRIi32, value);
}
char* insertUInt32(char* position, const char* name, std::uint32_t value) {
    return insertFormatted(position, name, "%" PRIu32, value);
}
char* insertUInt64(char* position, const char* name, std::uint64_t value) {
    return insertFormatted(position, name, "%" PRIu64, value);
}
char* insertObject(char* position, const char* name) {
    return insertMember(position, name, {"{}", false});
}
char* insertArray(char* position, const char* name) {
    return insertMember(position, name, {"[]", false});
}

char* addString(char* position, const char* name, const char* value, GrowCallback grow, void* context) {
    return addValue(position, name, {value, true}, grow, context);
}
char* addStdString(char* position, const char* name, const std::string& value, GrowCallback grow,
                   void* context) {
    // c_str() is read up to the first zero byte, so text behind one is not written.
    return addString(position, name, value.c_str(), grow, context);
}
char* addRawJson(char* position, const char* name, const std::string& rawJson, GrowCallback grow,
                 void* context) {
    return addValue(position, name, {rawJson.c_str(), false}, grow, context);
}
char* addBool(char* position, const char* name, bool value, GrowCallback grow, void* context) {
    return withGrowth(position, grow, context, [&](char* p) { return insertBool(p, name, value); });
}
char* addInt32(char* position, const char* name, std::int32_t value, GrowCallback grow, void* context) {
    return withGrowth(position, grow, context, [&](char* p) { return insertInt32(p, name, value); });
}
char* addUInt32(char* position, const char* name, std::uint32_t value, GrowCallback grow, void* context) {
    return withGrowth(position, grow, context, [&](char* p) { return insertUInt32(p, name, value); });
}
// Keeps the low eight bits: 300 is written as 44.
char* addUInt8(char* position, const char* name, std::uint32_t value, GrowCallback grow, void* context) {
    return addUInt32(position, name, value & 0xFFu, grow, context);
}
char* addUInt64(char* position, const char* name, std::uint64_t value, GrowCallback grow, void* context) {
    return withGrowth(position, grow, context, [&](char* p) { return insertUInt64(p, name, value); });
}

// The insert answers the position behind "{}", so one step back is the closing bracket, where
// members of the new object are appended.
char* openObject(char* position, const char* name, GrowCallback grow, void* context) {
    char* after = addValue(position, name, {"{}", false}, grow, context);
    return after ? after - 1 : nullptr;
}
char* openArray(char* position, const char* name, GrowCallback grow, void* context) {
    char* after = addValue(position, name, {"[]", false}, grow, context);
    return after ? after - 1 : nullptr;
}

char* growStatusDetail(char* position, void* status) {
    return Status::growDetail(*static_cast<Status*>(status), position);
}

char* growByteVector(char* position, void* context) {
    auto& vector = *static_cast<ByteVector*>(context);
    const std::ptrdiff_t offset = position - vector.bytes;
    if (vector.length == 0)
        return nullptr;
    const std::uint64_t newLength = vector.length * 2;
    if (vector.capacity < newLength) {
        // With length 10 and capacity 16, half again the capacity is 24 and exceeds the new length
        // 20, so 24 is taken. With both at 16 the doubled length 32 wins.
        std::uint64_t newCapacity = vector.capacity + vector.capacity / 2;
        if (newCapacity < newLength)
            newCapacity = newLength;
        if (newCapacity < 8)
            newCapacity = 8;
        auto* bytes = static_cast<char*>(std::calloc(newCapacity, 1));
        if (!bytes)
            return nullptr;
        std::memcpy(bytes, vector.bytes, vector.length);
        // Freed only after the copy; a failed calloc has already returned with the vector
        // unchanged.
        std::free(vector.bytes);
        vector.bytes = bytes;
        vector.capacity = newCapacity;
    }
    vector.bytes[vector.length - 1] = '\0';
    vector.length = newLength;
    // Clears the bytes between old and new length as well, since they may hold anything when the
    // existing capacity was enough.
    markBuffer(vector.bytes, newLength);
    return vector.bytes + offset;
}

}  // namespace qxerr::json
