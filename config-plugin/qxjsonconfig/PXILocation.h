#pragma once

#include <cstdint>

#include "config-plugin/qxqpxi/Item.h"

namespace qxjsonconfig {

class DeviceIteratorInterface;

inline constexpr std::uint32_t kPXISessionOption = 1;

// Chassis and slot of a board, -1 when unknown.
struct PXILocation {
    std::int32_t chassis = -1;
    std::int32_t slot = -1;
};

// The board's bus properties "pciBusNumber", "pciDeviceNumber" and "pciFunctionNumber", domain 0.
qxqpxi::PCIAddress readPCIAddress(DeviceIteratorInterface& device);
// Attributes 4096 and 8200 of the device at that address; raises the library's failures.
PXILocation lookUpPXILocation(const qxqpxi::Session& session, const qxqpxi::PCIAddress& address);

}  // namespace qxjsonconfig
