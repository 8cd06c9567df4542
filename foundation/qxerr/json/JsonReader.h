#pragma once

#include <cstddef>
#include <cstdint>

// Reads JSON text by walking it, without building a tree or allocating.
namespace qxerr::json {

// The white space JSON allows between tokens.
inline bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

enum class ValueKind : std::int32_t { kError = 0, kNull, kBoolean, kNumber, kString, kArray, kObject };

enum ParseError : std::uint64_t {
    kNoText = 1,
    kStringExpected = 2,  // also an unterminated string or a raw control byte inside one
    kObjectExpected = 3,  // also an unterminated object
    kArrayExpected = 4,   // also an unterminated array
    kColonExpected = 5,
    kCommaOrCloseExpected = 6,
    kInvalidEscape = 7,
    kTrailingComma = 8,
};

// What parseValue found. Field meaning depends on kind:
//   kError:   start = where parsing failed, length = ParseError
//   kBoolean: length = 1 (true) or 0 (false)
//   kNumber:  start, length of the number text; flag = fraction or exponent present
//   kString:  start of the raw (escaped) characters after the opening quote, their count
//   kArray, kObject: start = the opening bracket
struct ValueDescriptor {
    ValueKind kind = ValueKind::kError;
    const char* start = nullptr;
    std::uint64_t length = 0;
    bool flag = false;
};

const char* parseValue(const char* position, ValueDescriptor* value);
// As parseValue, but a container is accepted on its opening bracket and the bracket is answered.
const char* parseValueShallow(const char* position, ValueDescriptor* value);
const char* containerEnd(const char* open);

const char* findMember(const char* object, const char* name);
const char* firstMemberName(const char* object, const char** nameStart, std::size_t* nameLength, bool* found);
const char* nextMemberName(const char* afterValue, const char** nameStart, std::size_t* nameLength,
                           bool* found);
const char* firstElement(const char* array);
const char* nextElement(const char* afterElement);

const char* getString(const char* position, const char* defaultValue, std::size_t* length,
                      const char** after);
std::int32_t getInt32(const char* position, std::int32_t defaultValue, const char** after);

// Integral numbers convert with base detection as "%i" does, saturating out-of-range values;
// numbers with fraction or exponent truncate toward zero. False when the descriptor is no number.
bool numberToInt32(const ValueDescriptor& number, std::int32_t* out);
bool numberToUInt32(const ValueDescriptor& number, std::uint32_t* out);

// out needs rawLength + 1 bytes. Answers the terminator, or null when the text ended early.
char* unescapeString(const char* raw, std::size_t rawLength, char* out);
bool equalsUnescaped(const char* plain, const char* raw, std::size_t rawLength);

}  // namespace qxerr::json
