#pragma once

#include <cstddef>
#include <string>

#include "foundation/qxhtl/dsc/StringBase.h"

// Conversions between the UTF-8 texts of the driver and the wide strings of the system-configuration
// service. Invalid UTF-8 throws qx::dsc::exception::InvalidSequence; exhausted memory std::bad_alloc.
namespace sysapicpp {

// Wide strings carry a 32-bit length: longer texts are cut first.
inline constexpr std::size_t kLongestConvertedText = 0xFFFFFFFF;

// The length of the longest prefix of [text, text + length) not longer than `limit` that ends at the start
// of a UTF-8 character.
std::size_t utf8PrefixLength(const char* text, std::size_t length, std::size_t limit);

void toWideString(const char* text, std::size_t length, qx::dsc::StringBase& out);
qx::dsc::StringBase toWideString(const std::string& text);

void toUtf8(const qx::dsc::StringBase& text, std::string& out);
// Null is the empty text.
std::string toUtf8(const wchar_t* text);

}  // namespace sysapicpp
