/*
 * Formats diagnostic lines into stack buffers and writes them to standard error. The variadic
 * functions hand their arguments to the va_list forms; prefixed lines go through formatLine, which
 * builds prefix, message and suffix in that order, and unprefixed ones are formatted directly. No
 * state is kept between calls.
 */
#include "foundation/qxtrace/Sdbg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/identity/DeliverableIdentity.h"

namespace qxsdbg {
namespace {

enum class FieldSource { kLiteral, kComponent, kFile, kLine };

// One writer of the line prefix: its text right-aligned in its width (the last `width` characters of a
// longer text), padded on the left.
struct PrefixField {
    FieldSource source;
    const char* literal;
    std::size_t width;
    char pad;
};

// The widths add up to 1 + 10 + 1 + 32 + 1 + 4 + 2 = 51 characters, so messages start in the same
// column whatever the file or line.
constexpr PrefixField kPrefixFields[] = {
    {FieldSource::kLiteral, "[", 1, ' '},  {FieldSource::kComponent, nullptr, 10, ' '},
    {FieldSource::kLiteral, "|", 1, ' '},  {FieldSource::kFile, nullptr, 32, ' '},
    {FieldSource::kLiteral, "|", 1, ' '},  {FieldSource::kLine, nullptr, 4, '0'},
    {FieldSource::kLiteral, "] ", 2, ' '},
};

// Appends at buffer[position], never past limit characters; answers the new position.
class LineWriter {
public:
    // The buffer needs limit + 1 characters, because the terminating zero may stand at index
    // limit.
    LineWriter(char* buffer, std::size_t limit) : buffer_(buffer), limit_(limit) { buffer_[0] = '\0'; }

    // A character past the limit is dropped, and the text stays terminated after every call.
    void put(char c) {
        if (position_ < limit_)
            buffer_[position_++] = c;
        buffer_[position_] = '\0';
    }
    void putField(const char* text, std::size_t width, char pad) {
        std::size_t length = std::strlen(text);
        if (length > width) {
            text += length - width;
            length = width;
        }
        for (std::size_t i = length; i < width; ++i)
            put(pad);
        for (std::size_t i = 0; i < length; ++i)
            put(text[i]);
    }
    std::size_t position() const { return position_; }

private:
    char* buffer_;
    std::size_t limit_;
    std::size_t position_ = 0;
};

void output(const char* text) {
    std::fputs(text, stderr);
}

}  // namespace

std::size_t formatLine(char (&buffer)[kLineBufferSize], const LineContext& context, const char* format,
                       va_list arguments) {
    const char* suffix = context.suffix ? context.suffix : "";
    // The suffix is capped first, so that messageEnd cannot wrap below zero however long the
    // suffix is.
    const std::size_t suffixLength = std::min(std::strlen(suffix), kLineBufferSize - 1);
    // Room is reserved for the suffix and the zero: with "\n" the message must end by index 510,
    // which leaves 459 characters after the prefix.
    const std::size_t messageEnd = kLineBufferSize - 1 - suffixLength;

    LineWriter writer(buffer, messageEnd);
    // Enough for the longest 32-bit value, -2147483648, which takes 11 characters and a zero.
    char lineText[16];
    std::snprintf(lineText, sizeof lineText, "%d", static_cast<int>(context.line));
    for (const PrefixField& field : kPrefixFields) {
        switch (field.source) {
            case FieldSource::kLiteral:
                writer.putField(field.literal, field.width, field.pad);
                break;
            case FieldSource::kComponent:
                writer.putField(qx::identity::kComponentName, field.width, field.pad);
                break;
            case FieldSource::kFile:
                writer.putField(context.file ? context.file : "", field.width, field.pad);
                break;
            case FieldSource::kLine:
                writer.putField(lineText, field.width, field.pad);
                break;
        }
    }
    // The bound here is the whole buffer, so a long message may run into the room reserved for the
    // suffix; the zero written next cuts it back to messageEnd.
    std::vsnprintf(buffer + writer.position(), kLineBufferSize - writer.position(), format, arguments);
    buffer[messageEnd] = '\0';
    // Measured again because a short message ends before messageEnd, and the suffix must follow it
    // directly.
    const std::size_t length = std::strlen(buffer);
    std::memcpy(buffer + length, suffix, suffixLength);
    buffer[length + suffixLength] = '\0';
    return length + suffixLength;
}

void vformat(const char* format, va_list arguments) {
    char buffer[kLineBufferSize];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    output(buffer);
}

void print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vformat(format, arguments);
    va_end(arguments);
}

void vprintLine(const LineContext& context, const char* format, va_list arguments) {
    char buffer[kLineBufferSize];
    formatLine(buffer, context, format, arguments);
    output(buffer);
}

void printLine(const LineContext& context, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vprintLine(context, format, arguments);
    va_end(arguments);
}

void printLineAtLevel(std::int32_t level, const LineContext& context, const char* format, ...) {
    // A level equal to kTraceLevel is still printed; 4095 is the highest that is dropped.
    if (level < kTraceLevel)
        return;
    va_list arguments;
    va_start(arguments, format);
    vprintLine(context, format, arguments);
    va_end(arguments);
}

void breakHook(const LineContext&, const char*) {
    std::abort();
}

}  // namespace qxsdbg
