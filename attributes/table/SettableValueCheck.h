#pragma once

#include <cstdint>
#include <string>

// What a real or boolean attribute can hold at all, whatever its range: a finite number, and VI_FALSE or
// VI_TRUE. The one check serves every write and every check of a public attribute, so that no NaN,
// infinity or other boolean reaches a setting, and a write and a check refuse such a value alike.
namespace qxVelmarQXFgenPlugin {

// Refuses a NaN or an infinity with 0xBFFA0010, naming the attribute, the channel ("" for none) and the
// value.
void checkFiniteValue(std::uint32_t id, const std::string& channelName, double value);

// Refuses a boolean other than 0 and 1 with 0xBFFA0010, naming the attribute, the channel and the value.
void checkBooleanValue(std::uint32_t id, const std::string& channelName, std::uint16_t value);

}  // namespace qxVelmarQXFgenPlugin
