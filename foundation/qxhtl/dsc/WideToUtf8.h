#pragma once

#include <cstddef>
#include <cstdint>

// UTF-8 encoding of 32-bit wide characters, values up to 0x7FFFFFFF in sequences of one to six bytes.
namespace qx::dsc {

inline constexpr int kInvalidValue = -1;
inline constexpr int kSequenceDoesNotFit = -2;

// Writes the sequence of value into [out, outEnd) (nothing when only measuring) and answers its length
// (1 to 6), kInvalidValue for 0x80000000 and above, or kSequenceDoesNotFit.
int encodeUtf8Sequence(char* out, const char* outEnd, std::uint32_t value, bool lengthOnly);
// Encodes [p, end) into [out, outEnd), an invalid value as "?", and answers the bytes written. Throws
// InvalidArgument for a null or reversed output and BufferOverflow when input is left over.
std::size_t WideToUtf8(const wchar_t* p, const wchar_t* end, char* out, char* outEnd);
// Bytes the zero-terminated text needs (an invalid value counts one); 0 for null.
std::size_t WideToUtf8Length(const wchar_t* text);

}  // namespace qx::dsc
