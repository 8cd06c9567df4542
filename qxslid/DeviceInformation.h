#pragma once

#include <cstddef>
#include <cstdint>

namespace qxslid {

// The 16-byte identifier of a board (a GUID), the key of its sessions in the cross-process table.
struct DeviceIdentifier {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    bool operator==(const DeviceIdentifier&) const = default;
};

static_assert(sizeof(DeviceIdentifier) == 16);
static_assert(offsetof(DeviceIdentifier, data2) == 4);
static_assert(offsetof(DeviceIdentifier, data3) == 6);
static_assert(offsetof(DeviceIdentifier, data4) == 8);

// What the system-configuration service says about the board of a resource name; all zero when the
// lookup failed before the properties were read.
struct DeviceInformation {
    DeviceIdentifier deviceId;
    std::uint32_t productId = 0;
    bool isSimulated = false;
    std::uint32_t serialNumber = 0;
};

}  // namespace qxslid
