#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// The diagnostic output library: printf-style lines on standard error, optionally behind the prefix
// "[component|file|line] ". Each call formats into a buffer on the caller's stack and writes it with
// one output call, so any thread may print at any time without interleaving within a line. Printing
// never reports failure: a line that does not fit is cut, a failed write is ignored.
namespace qxsdbg {

inline constexpr std::size_t kLineBufferSize = 512;
// Lines of a lower level are dropped.
inline constexpr std::int32_t kTraceLevel = 4096;

// What a prefixed line is printed for.
struct LineContext {
    const char* file;
    std::int32_t line;
    const char* suffix;  // appended after the message, e.g. "\n"
};

// Unprefixed output, cut to 511 characters.
void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void vformat(const char* format, va_list arguments);

// Prefix, message and suffix, cut to 511 characters in all with the suffix kept.
void printLine(const LineContext& context, const char* format, ...) __attribute__((format(printf, 2, 3)));
void vprintLine(const LineContext& context, const char* format, va_list arguments);
void printLineAtLevel(std::int32_t level, const LineContext& context, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Builds what printLine outputs into buffer and answers its length.
std::size_t formatLine(char (&buffer)[kLineBufferSize], const LineContext& context, const char* format,
                       va_list arguments);

// Called after an assertion report; does not return (aborts the process).
[[noreturn]] void breakHook(const LineContext& context, const char* condition);

}  // namespace qxsdbg
