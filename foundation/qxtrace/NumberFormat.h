#pragma once

#include <cstddef>
#include <cstdint>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Room that any number written below needs (64 binary digits, a radix tag and the terminator).
inline constexpr std::size_t kNumberBufferSize = 72;

// Writes value in radix 2 to 36 (digits 0-9, then A-Z; at least one digit) and a terminating zero;
// answers the address of the zero. Another radix writes no digits.
char* formatUnsigned(char* buffer, std::uint64_t value, std::uint32_t radix);
// Like formatUnsigned behind a radix tag: "0x" for 16, none for 10, "<radix>#" otherwise ("8#377").
char* formatNumber(char* buffer, std::uint64_t value, std::uint32_t radix);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
