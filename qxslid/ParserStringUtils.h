#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/qxerr/Status.h"

// Text helpers of the option-string and DriverSetup parsing. Conversions raise 0xBFFA004C into the
// status and leave the value alone on failure; none does anything once the status holds an error.
namespace qxslid {

// The blanks that the parsers skip around words.
inline constexpr std::string_view kBlanks = " \t\r\n";

// Without the blanks (space, tab, carriage return, line feed) at both ends.
std::string_view trimmed(std::string_view text);
// Position of the first `word` in text, comparing bytes after the C library's lower-case mapping.
std::size_t findIgnoringCase(std::string_view text, std::string_view word, std::size_t from = 0);
bool equalIgnoringCase(std::string_view a, std::string_view b);

// The trimmed token from cursor to the next separator (or end); the cursor moves past the separator.
// No token at the end; an empty token raises and leaves the cursor.
bool readToken(std::string_view text, std::size_t& cursor, std::size_t end, char separator,
               std::string& token, qxerr::Status& status);

// Decimal digits only; a value beyond the 64-bit range is refused.
void toUInt64(std::string_view text, std::uint64_t& value, qxerr::Status& status);
void toUInt32(std::string_view text, std::uint32_t& value, qxerr::Status& status);
// An optional leading '-', then decimal digits.
void toInt64(std::string_view text, std::int64_t& value, qxerr::Status& status);
void toInt32(std::string_view text, std::int32_t& value, qxerr::Status& status);
// "1", "VI_TRUE", "true" or "0", "VI_FALSE", "false", in any case.
void toBoolean(std::string_view text, bool& value, qxerr::Status& status);

}  // namespace qxslid
