#pragma once

#include <cstddef>

// Strict UTF-8 decoding into 32-bit wide characters. Surrogates and values up to 0x7FFFFFFF (five- and
// six-byte sequences) are accepted; overlong forms, bad continuation bytes, 0xFE and 0xFF throw
// qx::dsc::exception::InvalidSequence. No function reads at or beyond the end of its input.
namespace qx::dsc {

static_assert(sizeof(wchar_t) == 4);

// Decodes the sequence at p (p < end) into out (set to 0 first; left 0 when only measuring) and
// answers its length in bytes (1 to 6). A sequence running past end throws InvalidSequence.
std::size_t decodeUtf8Sequence(wchar_t& out, const char* p, const char* end, bool lengthOnly);
// Code points in [p, end); 0 for a null p.
std::size_t Utf8ToWideLength(const char* p, const char* end);
// Decodes [p, end) into [out, outEnd) and answers the characters written. Throws InvalidArgument for
// a null or reversed output and BufferOverflow when input is left over; size the output with
// Utf8ToWideLength first.
std::size_t Utf8ToWide(const char* p, const char* end, wchar_t* out, wchar_t* outEnd);

}  // namespace qx::dsc
