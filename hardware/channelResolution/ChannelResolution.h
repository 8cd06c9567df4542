#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The channel numbers a channel string names on a board that no session holds; a blank string names
// every channel of the board. Each throws qxerr::Exception: the parser's code for a bad string, and the
// board's own failures unchanged.
namespace qxVelmarQXFgenPlugin {

std::vector<std::uint32_t> resolveChannelsForCount(std::uint32_t channelCount, const char* text);
// Opens the board's device file for the call only.
std::vector<std::uint32_t> resolveChannelsForDevice(const std::string& devicePath, const char* text);
// A model outside the family is 0xBFFA0060.
std::vector<std::uint32_t> resolveChannelsForSimulatedDevice(const char* modelName, const char* text);

}  // namespace qxVelmarQXFgenPlugin
