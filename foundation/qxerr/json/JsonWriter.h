#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// In-place JSON writing into a zero-padded buffer whose last byte is the sentinel 'J'.
//
// A position points into the text; the write position of a container is its closing bracket, so
// members appended there land in document order. Every writer answers the position right after what
// it wrote, or null when it wrote nothing; a null position makes every later writer do nothing.
// The library never allocates: growth goes through a callback supplied by the buffer's owner.
namespace qxerr::json {

inline constexpr char kSentinel = 'J';

// Answers the same position in the grown buffer, or null when the buffer cannot grow.
using GrowCallback = char* (*)(char* position, void* context);

// Copies text (null keeps what is there) and re-marks the buffer; answers the position of the text's
// last character, or null when text, terminator and sentinel do not fit or the text is empty.
char* initBuffer(char* buffer, std::size_t size, const char* text);

std::size_t escapedLength(const char* text);
char* writeEscaped(char* out, const char* text);
// Writes "name": (nothing for a null name, which is an array element).
char* writeKey(char* out, const char* name);

// One attempt, no growth.
char* insertString(char* position, const char* name, const char* value);
char* insertRaw(char* position, const char* name, const char* rawJson);
char* insertBool(char* position, const char* name, bool value);
char* insertInt32(char* position, const char* name, std::int32_t value);
char* insertUInt32(char* position, const char* name, std::uint32_t value);
char* insertUInt64(char* position, const char* name, std::uint64_t value);
char* insertObject(char* position, const char* name);
char* insertArray(char* position, const char* name);

// Retry after growing until the member fits or growing fails; without a callback one attempt.
char* addString(char* position, const char* name, const char* value, GrowCallback grow, void* context);
char* addStdString(char* position, const char* name, const std::string& value, GrowCallback grow,
                   void* context);
char* addRawJson(char* position, const char* name, const std::string& rawJson, GrowCallback grow,
                 void* context);
char* addBool(char* position, const char* name, bool value, GrowCallback grow, void* context);
char* addInt32(char* position, const char* name, std::int32_t value, GrowCallback grow, void* context);
char* addUInt32(char* position, const char* name, std::uint32_t value, GrowCallback grow, void* context);
char* addUInt8(char* position, const char* name, std::uint32_t value, GrowCallback grow, void* context);
char* addUInt64(char* position, const char* name, std::uint64_t value, GrowCallback grow, void* context);

// Add an empty container and answer its closing bracket, the write position inside it.
char* openObject(char* position, const char* name, GrowCallback grow, void* context);
char* openArray(char* position, const char* name, GrowCallback grow, void* context);
// From the closing bracket of the container appended last: the closing bracket of its parent.
inline char* closeObject(char* position) {
    return position ? position + 1 : nullptr;
}
inline char* closeArray(char* position) {
    return position ? position + 1 : nullptr;
}

// A growable byte vector holding a JSON buffer of `length` bytes. Layout shared with C callers.
struct ByteVector {
    std::uint64_t capacity;
    std::uint64_t length;
    char* bytes;
};

// Grow callback of a status detail (context: qxerr::Status*).
char* growStatusDetail(char* position, void* status);
// Grow callback of a byte vector (context: ByteVector*): doubles the buffer, keeping the text.
char* growByteVector(char* position, void* vector);

}  // namespace qxerr::json
