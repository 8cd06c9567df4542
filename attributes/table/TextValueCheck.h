#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a text attribute can hold at all: UTF-8 text. The setters, the Check and every write of the engine
// refuse other bytes alike, before a name or a terminal is looked up with them.
namespace qxVelmarQXFgenPlugin {

// Refuses a text that is not well-formed UTF-8 with 0xBFFA0010, naming the attribute, the channel ("" for
// none) and the text with each stray byte shown as \xHH.
void checkTextValue(std::uint32_t id, std::string_view channelName, const char* value);

}  // namespace qxVelmarQXFgenPlugin
