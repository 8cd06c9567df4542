#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Bytes written as hex pairs ("02 00 01"), for comparing archives with the byte layouts they must have.
namespace calbs::testing {

inline std::string hexBytes(std::string_view text) {
    std::string bytes;
    unsigned int value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        value = value * 16 + static_cast<unsigned int>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        if (++digits == 2) {
            bytes.push_back(static_cast<char>(value));
            value = 0;
            digits = 0;
        }
    }
    return bytes;
}

inline std::string toHex(std::string_view bytes) {
    std::string text;
    char pair[4];
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X", b);
        text += pair;
    }
    return text;
}

// The 27-byte header that every archive written with flags 0 starts with.
inline std::string archiveHeader() {
    return hexBytes("01 16") + "serialization::archive" + hexBytes("01 0A 00");
}

}  // namespace calbs::testing
