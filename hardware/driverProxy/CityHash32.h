#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qxVelmarQXFgenPlugin {

// CityHash32 of version 1.1 (the 32-bit function with the MurmurHash3 finalisation). The kernel driver
// knows calibration passwords only by this hash of their bytes, so it must match the published function
// bit for bit. Pure function; callable from any thread.
std::uint32_t cityHash32(const char* data, std::size_t length);

inline std::uint32_t cityHash32(std::string_view text) {
    return cityHash32(text.data(), text.size());
}

}  // namespace qxVelmarQXFgenPlugin
