#pragma once

#include <cstdint>
#include <string>

namespace impexp {

// A document's size in bytes as the caller gives it: a negative one is refused (0xBFFA0010 "sizeInBytes").
void refuseNegativeSize(std::int32_t sizeInBytes);

// Copies text and a terminating NUL to the start of buffer, which holds size bytes; bytes behind them are
// left alone. Size 0 copies nothing and answers the size needed (length plus one); otherwise answers 0.
// A negative size (0xBFFA0010 "sizeInBytes"), a null buffer of positive size (0xBFFA0010 "configuration") and a
// size below the size needed (0xBFFA87B5) write nothing.
std::int32_t copyToBuffer(const std::string& text, std::int32_t size, char* buffer);

}  // namespace impexp
