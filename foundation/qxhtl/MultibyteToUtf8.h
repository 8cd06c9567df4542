#pragma once

#include <cstdint>
#include <string>

namespace qxsstutf8 {

// Converts a zero-terminated text in the current locale's multibyte encoding into UTF-8. Answers 0
// (a null or empty text leaves out untouched), -52002 when the text is not ASCII and asciiOnly is set,
// -52027 when the text is not valid in the locale, -52000 when memory runs out. Callers raise a
// negative result as their own error. Reads the process locale; safe from any thread that does not
// change it meanwhile.
std::int32_t mbsToUtf8(const char* text, bool asciiOnly, std::string& out);

// The reverse: UTF-8 into the locale's multibyte encoding. Answers 0 (a null or empty text leaves out
// untouched), -52002 when the text is not ASCII and asciiOnly is set, -52027 when it is not well-formed
// UTF-8 (see Utf8Validation.h) or has a character the locale cannot encode, -52000 when memory runs out.
std::int32_t utf8ToMbs(const char* text, bool asciiOnly, std::string& out);

}  // namespace qxsstutf8
