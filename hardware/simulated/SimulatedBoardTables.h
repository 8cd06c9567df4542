#pragma once

#include <cstdint>

#include "boardInterface/VelmarDriverRecords.h"
#include "hardware/driverProxy/BoardCapabilities.h"

// What a simulated board of a product code reports about itself: its channel count, its capability
// record (driver method 0x2D) and the memory geometry of each generation instance (driver method 0x36).
// Any product code is accepted: codes outside the ZEDo-6614/6624/6634 range answer like a two-channel
// ZEDo-6634. Pure functions.
namespace qxVelmarQXFgenPlugin::simulatedBoard {

std::uint32_t channelCount(std::uint32_t productCode);
// The ZEDo-6614 and ZEDo-6624 variants have the small onboard memory.
bool hasSmallMemory(std::uint32_t productCode);

BoardCapabilities capabilities(std::uint32_t productCode);
HWTraitsRecord generationTraits(std::uint32_t productCode, std::uint32_t channel);
// The record of driver method 0x5D: zero values and the fixed-point 0 in the default format.
Method5DRecord method5DRecord();

}  // namespace qxVelmarQXFgenPlugin::simulatedBoard
