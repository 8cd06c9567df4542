#pragma once

#include <cstdint>

#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxtest {

// The board the session-table peer calls device 0.
inline constexpr GUID kDevice0{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x5A}};

// A board the system configuration holds as simulated: its sessions enter the session table.
inline qxsysapi::testing::FixtureBoard configuredSimulatedBoard() {
    qxsysapi::testing::FixtureBoard board =
        qxsysapi::testing::fixtureBoard(L"PXI1Slot2", 0x78DA, L"", L"1A2B");
    board.simulated = true;
    board.properties = {{0x1022000, kDevice0}, {0x10002000, std::uint32_t{1}}};
    return board;
}

}  // namespace qxtest
