/*
 * Reads JSON in place without building a tree: a value is checked by walking it and described by a
 * pointer and a length into the caller's text. Parser does the walk, and the other functions work
 * from the positions it answers. Iteration goes by parsing a value and handing the position after
 * it to the next call. Strings stay escaped and numbers stay text until a caller converts them.
 * The text must be zero-terminated, because the terminator stops the walks, and must outlive the
 * descriptors that point into it.
 */
#include "foundation/qxerr/json/JsonReader.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace qxerr::json {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* skipWhiteSpace(const char* p) {
    while (isWhiteSpace(*p))
        ++p;
    return p;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Needs four digits before the end, so "00e9" gives 0xE9; on failure the output is left untouched.
bool fourHexDigits(const char* p, const char* end, unsigned* value) {
    if (end - p < 4)
        return false;
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        int h = hexValue(p[i]);
        if (h < 0)
            return false;
        v = (v << 4) | static_cast<unsigned>(h);
    }
    *value = v;
    return true;
}

// Records the error code in the descriptor's length field and the place of the fault as its start.
// The null answer lets callers fail in a single return statement.
const char* fail(ValueDescriptor* value, const char* at, ParseError code) {
    if (value)
        *value = {ValueKind::kError, at, code, false};
    return nullptr;
}

// Holds the state of one parse: the mode and the current nesting depth. The methods take the
// position of a token and answer the one after it, or null with the error in the descriptor, which
// may itself be null when only the position matters.
class Parser {
public:
    explicit Parser(bool shallow) : shallow_(shallow) {}

    const char* value(const char* p, ValueDescriptor* out) {
        p = skipWhiteSpace(p);
        switch (*p) {
            case '"':
                return string(p, out);
            case '{':
                // Shallow mode answers the opening bracket itself, not the position after the
                // container, and checks nothing inside.
                return shallow_ ? opened(p, ValueKind::kObject, out) : object(p, out);
            case '[':
                return shallow_ ? opened(p, ValueKind::kArray, out) : array(p, out);
            case 't':
                return literal(p, "true", ValueKind::kBoolean, 1, out);
            case 'f':
                return literal(p, "false", ValueKind::kBoolean, 0, out);
            case 'n':
                return literal(p, "null", ValueKind::kNull, 0, out);
            default:
                if (*p == '-' || isDigit(*p))
                    return number(p, out);
                // An empty text also ends here, with the terminator as the place of the fault.
                return fail(out, p, kStringExpected);
        }
    }

private:
    static const char* opened(const char* p, ValueKind kind, ValueDescriptor* out) {
        if (out)
            *out = {kind, p, 0, false};
        return p;
    }

    // The value of a boolean travels in the descriptor's length field, 1 for true and 0 for false.
    // Only the word itself is compared; whatever follows it is for the caller to judge.
    static const char* literal(const char* p, const char* word, ValueKind kind, std::uint64_t v,
                               ValueDescriptor* out) {
        std::size_t n = std::strlen(word);
        if (std::strncmp(p, word, n) != 0)
            return fail(out, p, kStringExpected);
        if (out)
            *out = {kind, p, v, false};
        return p + n;
    }

    // Only finds where the number ends and whether it has a fraction or exponent. A lone "-" gets
    // through here and is refused on conversion, where no digits are found.
    static const char* number(const char* p, ValueDescriptor* out) {
        const char* start = p;
        bool fraction = false;
        if (*p == '-')
            ++p;
        while (isDigit(*p))
            ++p;
        if (*p == '.') {
            fraction = true;
            ++p;
            while (isDigit(*p))
                ++p;
        }
        // The exponent needs a digit or sign after its letter, so "1e" ends after the 1. An
        // exponent sets the fraction flag too, which sends "1e5" through the floating-point
        // conversion instead of being read as 1.
        if ((*p == 'e' || *p == 'E') && (p[1] == '+' || p[1] == '-' || isDigit(p[1]))) {
            fraction = true;
            p += 2;
            while (isDigit(*p))
                ++p;
        }
        if (out)
            *out = {ValueKind::kNumber, start, static_cast<std::uint64_t>(p - start), fraction};
        return p;
    }

    // Describes the characters between the quotes, still escaped, and answers the position after
    // the closing quote.
    static const char* string(const char* p, ValueDescriptor* out) {
        const char* start = ++p;
        for (;;) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"')
                break;
            // This also catches the terminator, so an unclosed string cannot run past the text.
            // The byte is unsigned because UTF-8 bytes from 0x80 up would otherwise be negative
            // where char is signed, and fail here.
            if (c < 0x20)
                return fail(out, p, kStringExpected);
            if (c != '\\') {
                ++p;
                continue;
            }
            // The letter may be the terminator, which strchr would find at the end of its set, so
            // it is tested separately below.
            char e = p[1];
            if (e == 'u') {
                unsigned ignored;
                // strnlen stops at the terminator, so a text cut inside the escape is not read
                // beyond its end.
                if (!fourHexDigits(p + 2, p + 2 + ::strnlen(p + 2, 4), &ignored))
                    return fail(out, p, kInvalidEscape);
                p += 6;
            } else if (e != '\0' && std::strchr("\"/\\bfnrt", e)) {
                p += 2;
            } else {
                return fail(out, p, kInvalidEscape);
            }
        }
        if (out)
            *out = {ValueKind::kString, start, static_cast<std::uint64_t>(p - start), false};
        return p + 1;
    }

    // Shared walk of objects and arrays; `member` parses one member or element.
    template <typename Member>
    const char* container(const char* open, char close, ValueKind kind, ParseError unterminated,
                          ValueDescriptor* out, Member member) {
        // Details may come from other libraries; bounded nesting keeps the walk off the stack's end.
        if (depth_ == kMaxNesting)
            return fail(out, open, unterminated);
        // Counts this level until the function returns by whichever path; 256 levels may be open
        // and the next one is refused.
        const NestingLevel level(depth_);
        const char* p = skipWhiteSpace(open + 1);
        if (*p != close) {
            for (;;) {
                if (*p == '\0')
                    return fail(out, p, unterminated);
                // The member uses the same descriptor as scratch space: on failure its error
                // stands, on success the container's own description overwrites it at the end.
                p = member(p, out);
                if (!p)
                    return nullptr;
                p = skipWhiteSpace(p);
                if (*p == close)
                    break;
                if (*p == '\0')
                    return fail(out, p, unterminated);
                if (*p != ',')
                    return fail(out, p, kCommaOrCloseExpected);
                // A bracket right after the comma is an error, while the end of the text is caught
                // at the top of the loop.
                p = skipWhiteSpace(p + 1);
                if (*p == close)
                    return fail(out, p, kTrailingComma);
            }
        }
        if (out)
            *out = {kind, open, 0, false};
        return p + 1;
    }

    // Each member is a quoted name, a colon and any value. Names are not compared with each other,
    // so duplicates pass.
    const char* object(const char* open, ValueDescriptor* out) {
        return container(open, '}', ValueKind::kObject, kObjectExpected, out,
                         [this](const char* p, ValueDescriptor* o) -> const char* {
                             if (*p != '"')
                                 return fail(o, p, kStringExpected);
                             p = string(p, o);
                             if (!p)
                                 return nullptr;
                             p = skipWhiteSpace(p);
                             if (*p != ':')
                                 return fail(o, p, kColonExpected);
                             return value(p + 1, o);
                         });
    }

    const char* array(const char* open, ValueDescriptor* out) {
        return container(open, ']', ValueKind::kArray, kArrayExpected, out,
                         [this](const char* p, ValueDescriptor* o) { return value(p, o); });
    }

    // Keeps a reference to the parser's counter, so the early returns of the walk lower it as
    // well.
    struct NestingLevel {
        explicit NestingLevel(int& depth) : depth(depth) { ++depth; }
        ~NestingLevel() { --depth; }
        int& depth;
    };
    static constexpr int kMaxNesting = 256;

    bool shallow_;
    int depth_ = 0;
};

// Decodes the escape at `p` (a backslash) into UTF-8 bytes; answers the position after it, or null
// where the text ends early.
const char* decodeEscape(const char* p, const char* end, char* bytes, std::size_t* count) {
    if (end - p < 2)
        return nullptr;
    // The two strings are matched by index: 'n' stands at 5 in the first, and index 5 of the
    // second is the newline.
    static const char kFrom[] = "\"/\\bfnrt";
    static const char kTo[] = "\"/\\\b\f\n\r\t";
    // The test for zero comes first because strchr would also find the terminator of the set.
    if (const char* hit = p[1] ? std::strchr(kFrom, p[1]) : nullptr) {
        bytes[0] = kTo[hit - kFrom];
        *count = 1;
        return p + 2;
    }
    unsigned cp;
    if (p[1] != 'u' || !fourHexDigits(p + 2, end, &cp))
        return nullptr;
    p += 6;
    if (cp >= 0xD800 && cp <= 0xDFFF) {
        unsigned second;
        if (end - p < 2 || p[0] != '\\' || p[1] != 'u' || !fourHexDigits(p + 2, end, &second))
            return nullptr;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (second - 0xDC00);
        p += 6;
    }
    // Zero is refused because its byte would end the decoded string early; 0x1FFFFF is the most
    // that the 21 payload bits of the four-byte form can hold.
    if (cp == 0 || cp > 0x1FFFFF)
        return nullptr;
    auto* out = reinterpret_cast<unsigned char*>(bytes);
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        *count = 1;
    } else if (cp < 0x800) {
        // The lead byte takes the bits above the lowest six, so 0xE9 becomes C3 A9.
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        *count = 2;
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits, so 0x20AC becomes E2 82 AC.
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        *count = 3;
    } else {
        out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        *count = 4;
    }
    return p;
}

// Walks the unescaped bytes of a raw string; `sink` takes (bytes, count) and may stop the walk by
// answering false. Answers false when the text ended early or the sink stopped.
template <typename Sink>
bool forEachUnescaped(const char* raw, std::size_t rawLength, Sink sink) {
    const char* end = raw + rawLength;
    for (const char* p = raw; p < end;) {
        char bytes[4];
        std::size_t count = 1;
        if (*p == '\\') {
            p = decodeEscape(p, end, bytes, &count);
            if (!p)
                return false;
        } else {
            // Bytes outside escapes go through one at a time, so UTF-8 sequences pass unchanged.
            bytes[0] = *p++;
        }
        if (!sink(bytes, count))
            return false;
    }
    return true;
}

// The decimal separator of the C locale in force, so numbers read the same under any locale.
char localeDecimalSeparator() {
    char text[8];
    // Prints as "1.5" or "1,5", so the character at index 1 is the separator.
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text[1];
}

bool readFractional(const ValueDescriptor& number, double* out) {
    char text[64];
    std::size_t n = number.length < sizeof text - 1 ? number.length : sizeof text - 1;
    // The number is followed by more JSON, so it is copied to get a terminated text in which the
    // dot can be replaced.
    std::memcpy(text, number.start, n);
    text[n] = '\0';
    if (localeDecimalSeparator() == ',') {
        // strtod expects the separator of the locale, and under a comma locale it would stop at
        // the dot and read 1.5 as 1.
        if (char* dot = std::strchr(text, '.'))
            *dot = ',';
    }
    char* end = nullptr;
    *out = std::strtod(text, &end);
    return end != text;
}

template <typename T>
T saturate(double v) {
    // The limits are tested before the cast because converting an out-of-range floating-point
    // value to an integer is undefined. For a signed 32-bit result 3e9 gives 2147483647, and
    // infinities end at the limits as well.
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// Integral text with "%i" base detection, clamped to [low, high].
bool readIntegral(const ValueDescriptor& number, long long low, long long high, long long* out) {
    char text[64];
    std::size_t n = number.length < sizeof text - 1 ? number.length : sizeof text - 1;
    std::memcpy(text, number.start, n);
    text[n] = '\0';
    errno = 0;
    char* end = nullptr;
    // Base 0 reads a leading zero as octal, so "010" gives 8. Values beyond long long are already
    // limited by strtoll, and the clamp below narrows them further.
    long long v = std::strtoll(text, &end, 0);
    if (end == text)
        return false;
    *out = v < low ? low : v > high ? high : v;
    return true;
}

// Fractions truncate toward zero; integral text saturates to [lowest, T's maximum].
template <typename T>
bool convertNumber(const ValueDescriptor& number, long long lowest, T* out) {
    if (number.kind != ValueKind::kNumber)
        return false;
    // Text with a fraction or exponent takes the floating-point path, so 2.9 gives 2 and -2.9
    // gives -2.
    if (number.flag) {
        double v;
        if (!readFractional(number, &v))
            return false;
        *out = saturate<T>(std::trunc(v));
        return true;
    }
    long long v;
    if (!readIntegral(number, lowest, std::numeric_limits<T>::max(), &v))
        return false;
    *out = static_cast<T>(v);
    return true;
}

}  // namespace

// Checks one value with everything inside it and answers the position right after it; text that
// follows is not looked at.
const char* parseValue(const char* position, ValueDescriptor* value) {
    if (!position)
        return fail(value, position, kNoText);
    return Parser(false).value(position, value);
}

const char* parseValueShallow(const char* position, ValueDescriptor* value) {
    if (!position)
        return fail(value, position, kNoText);
    return Parser(true).value(position, value);
}

// The pointer must stand on the bracket itself, as white space is not skipped here. The full parse
// keeps brackets inside strings from being taken for the end.
const char* containerEnd(const char* open) {
    if (!open || (*open != '{' && *open != '['))
        return nullptr;
    const char* after = parseValue(open, nullptr);
    return after ? after - 1 : nullptr;
}

const char* firstMemberName(const char* object, const char** nameStart, std::size_t* nameLength,
                            bool* found) {
    *found = false;
    if (!object)
        return nullptr;
    const char* p = skipWhiteSpace(object);
    // The next function steps over an opening brace just as over a comma, so the first member
    // needs no code of its own.
    return *p == '{' ? nextMemberName(p, nameStart, nameLength, found) : nullptr;
}

// There are three outcomes: a member sets found and answers the start of its value, the end of the
// object answers the position after the brace without found, and malformed text answers null. The
// name outputs are set only in the first case.
const char* nextMemberName(const char* afterValue, const char** nameStart, std::size_t* nameLength,
                           bool* found) {
    *found = false;
    if (!afterValue)
        return nullptr;
    const char* p = skipWhiteSpace(afterValue);
    if (*p == ',' || *p == '{')
        p = skipWhiteSpace(p + 1);
    if (*p == '}')
        return p + 1;
    ValueDescriptor name;
    if (*p != '"' || !(p = parseValue(p, &name)))
        return nullptr;
    p = skipWhiteSpace(p);
    if (*p != ':')
        return nullptr;
    *nameStart = name.start;
    *nameLength = name.length;
    *found = true;
    return skipWhiteSpace(p + 1);
}

// Looks only at the object's own members, since each value is stepped over whole, nested objects
// included. The first of several equal names wins. A value that does not parse makes the next step
// answer null, which ends the search.
const char* findMember(const char* object, const char* name) {
    const char* nameStart;
    std::size_t nameLength;
    bool found;
    for (const char* value = firstMemberName(object, &nameStart, &nameLength, &found); value && found;
         value = nextMemberName(parseValue(value, nullptr), &nameStart, &nameLength, &found)) {
        if (equalsUnescaped(name, nameStart, nameLength))
            return value;
    }
    return nullptr;
}

const char* firstElement(const char* array) {
    if (!array)
        return nullptr;
    const char* p = skipWhiteSpace(array);
    if (*p != '[')
        return nullptr;
    p = skipWhiteSpace(p + 1);
    // An empty array and a text that ends here both answer null, so the caller's loop simply does
    // not start.
    return *p == ']' || *p == '\0' ? nullptr : p;
}

// Takes the position after an element, as parseValue answers it, and gives null when no comma
// follows or nothing stands behind it.
const char* nextElement(const char* afterElement) {
    if (!afterElement)
        return nullptr;
    const char* p = skipWhiteSpace(afterElement);
    if (*p != ',')
        return nullptr;
    p = skipWhiteSpace(p + 1);
    return *p == ']' || *p == '\0' ? nullptr : p;
}

// The result points into the JSON text, still escaped and without a terminator at its length, so
// the length must be used. A default is answered with its own length and a null position after it,
// which tells the caller that no string was there.
const char* getString(const char* position, const char* defaultValue, std::size_t* length,
                      const char** after) {
    ValueDescriptor value;
    const char* next = parseValue(position, &value);
    if (next && value.kind == ValueKind::kString) {
        *length = value.length;
        if (after)
            *after = next;
        return value.start;
    }
    *length = defaultValue ? std::strlen(defaultValue) : 0;
    if (after)
        *after = nullptr;
    return defaultValue;
}

// A null position after the value tells a default from a number that happens to equal it.
std::int32_t getInt32(const char* position, std::int32_t defaultValue, const char** after) {
    ValueDescriptor value;
    const char* next = parseValue(position, &value);
    std::int32_t result;
    if (next && value.kind == ValueKind::kNumber && numberToInt32(value, &result)) {
        if (after)
            *after = next;
        return result;
    }
    if (after)
        *after = nullptr;
    return defaultValue;
}

bool numberToInt32(const ValueDescriptor& number, std::int32_t* out) {
    return convertNumber(number, std::numeric_limits<std::int32_t>::min(), out);
}

// Thus "-1" gives 4294967295, while "-1.0" takes the fractional path and is clamped to 0.
bool numberToUInt32(const ValueDescriptor& number, std::uint32_t* out) {
    // "%u" accepts a sign and wraps small negative values.
    return convertNumber(number, std::numeric_limits<std::int32_t>::min(), out);
}

// Decoding never lengthens the text, since an escape of 2, 6 or 12 characters gives at most 1, 3
// or 4 bytes, so rawLength + 1 bytes are enough. Success answers the terminator's position, not
// the start; a broken escape answers null but leaves the part decoded so far terminated.
char* unescapeString(const char* raw, std::size_t rawLength, char* out) {
    bool complete = forEachUnescaped(raw, rawLength, [&out](const char* bytes, std::size_t count) {
        std::memcpy(out, bytes, count);
        out += count;
        return true;
    });
    *out = '\0';
    return complete ? out : nullptr;
}

bool equalsUnescaped(const char* plain, const char* raw, std::size_t rawLength) {
    const char* p = plain;
    bool complete = forEachUnescaped(raw, rawLength, [&p](const char* bytes, std::size_t count) {
        // strncmp stops at the terminator of the plain text, so a shorter plain text counts as a
        // mismatch and is not read beyond its end.
        if (std::strncmp(p, bytes, count) != 0)
            return false;
        p += count;
        return true;
    });
    // The plain text must be used up too, or "name" would equal a raw "na".
    return complete && *p == '\0';
}

}  // namespace qxerr::json
