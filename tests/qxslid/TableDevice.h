#pragma once

#include <cstdint>

#include "qxslid/DeviceInformation.h"

namespace qxslidtest {

// The device of that number, as the cross-process tests and their peers name boards in the table.
inline qxslid::DeviceIdentifier tableDevice(std::uint32_t number) {
    qxslid::DeviceIdentifier id;
    id.data1 = number;
    id.data4[7] = 0x5A;
    return id;
}

}  // namespace qxslidtest
