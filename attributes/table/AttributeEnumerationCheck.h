#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What an enumerated public attribute takes: the values its public names stand for, and nothing else.
// The one check of a value against them serves every write, commit and check of such an attribute.
namespace qxVelmarQXFgenPlugin {

// The values of attribute `id`; empty for an attribute that is not enumerated.
std::span<const std::int32_t> enumerationOf(std::uint32_t id);

// Returns when attribute `id` is not enumerated or `value` is one of its values; refuses it otherwise with
// 0xBFFA0010, naming the attribute, the channel ("" for none), the value and the valid values.
void checkEnumeratedValue(std::uint32_t id, std::string_view channelName, std::int32_t value);

// Refuses `value` with 0xBFFA0010 as checkEnumeratedValue does, listing `valid` as the valid values.
[[noreturn]] void refuseEnumeratedValue(std::uint32_t id, std::string_view channelName, std::int32_t value,
                                        std::span<const std::int32_t> valid);

}  // namespace qxVelmarQXFgenPlugin
