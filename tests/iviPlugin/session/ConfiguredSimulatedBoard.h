#pragma once

#include <cstdint>
#include <string>

#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxtest {

// The board the session-table peer calls device 0.
inline constexpr GUID kDevice0{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x5A}};

// A board the system configuration holds as simulated: its sessions enter the session table. The board
// of slot 2 is device 0; each other slot is a device of its own.
inline qxsysapi::testing::FixtureBoard configuredSimulatedBoard(int slot = 2) {
    const std::wstring name = L"PXI1Slot" + std::to_wstring(slot);
    qxsysapi::testing::FixtureBoard board =
        qxsysapi::testing::fixtureBoard(name.c_str(), 0x78DA, L"", L"1A2B");
    board.simulated = true;
    GUID device = kDevice0;
    device.Data4[6] = static_cast<unsigned char>(slot - 2);
    board.properties = {{0x1022000, device}, {0x10002000, std::uint32_t{1}}};
    return board;
}

}  // namespace qxtest
