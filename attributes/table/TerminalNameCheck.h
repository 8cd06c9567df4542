#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What an attribute naming a terminal or clock source takes: the public names of its kind of terminal, or,
// for one bound to its default, that name alone; "" stands for no terminal. The one check of a name
// against them serves every write, commit and check of such an attribute.
namespace qxVelmarQXFgenPlugin {

// The names attribute `id` takes, in the public header's order; empty for an attribute naming no terminal.
std::vector<std::string_view> terminalNamesOf(std::uint32_t id);

// Returns when attribute `id` names no terminal or takes `value`; refuses it otherwise with 0xBFFA0010,
// naming the attribute, the channel ("" for none), the value and the valid names. A name compares ignoring
// case and surrounding white space, and may be qualified with a device ("/<device>/<name>"); an exported
// terminal may be a comma-separated list of names. The IVI start trigger source text is refused as its
// conversion refuses it.
void checkTerminalName(std::uint32_t id, const std::string& channelName, const std::string& value);

// The name the Set of QXFGEN_ATTR_REF_CLOCK_SOURCE writes into the reference clock source. A value that
// converts to no name is refused by its conversion; one whose name the reference clock source never takes
// is refused as the value given (0xBFFA0010), naming the attribute and listing its values whose names it
// takes, by their public names.
std::string refClockSourceName(std::int32_t value);

}  // namespace qxVelmarQXFgenPlugin
