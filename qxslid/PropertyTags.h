#pragma once

#include <cstdint>

// The property tags of a board resource in the system-configuration service that the device lookup reads.
namespace qxslid::propertyTags {

inline constexpr std::uint32_t kResourceName = 0x101D000;  // search keys
inline constexpr std::uint32_t kListedName = 0x101F000;
inline constexpr std::uint32_t kPresent = 0x1024000;              // int32, 1 when present
inline constexpr std::uint32_t kPreferredDuplicate = 0x12000000;  // bool
inline constexpr std::uint32_t kDeviceGuid = 0x1022000;
inline constexpr std::uint32_t kLocationKind = 0x1002000;  // 1: the identifier follows from X, Y, Z
inline constexpr std::uint32_t kLocationX = 0x1018000;
inline constexpr std::uint32_t kLocationY = 0x1019000;
inline constexpr std::uint32_t kLocationZ = 0x101A000;
inline constexpr std::uint32_t kProductId = 0x103E000;
inline constexpr std::uint32_t kFamilyProductId = 0x1005000;
inline constexpr std::uint32_t kSimulated = 0x1009000;
inline constexpr std::uint32_t kSerialNumber = 0x1007000;  // hexadecimal text

}  // namespace qxslid::propertyTags
