#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxslid/channelStrings/ChannelStringContext.h"
#include "qxslid/channelStrings/iRepCapInfo.h"

// Expanding channel strings into names and channel numbers. Every function throws qxerr::Exception with
// the parser's code (see ChannelParser) on a bad string.
namespace qxslid {

// White space of channel strings: the C library's test, on ASCII characters only.
bool isChannelWhiteSpace(char c);
// The characters of a channel name: ASCII letters, digits, "_" and "!".
bool isChannelNameCharacter(char c);
// True for null, "" and white space only.
bool isBlankString(const char* text);

// The names the text gives, in its order; a blank text names every entry. No table gives one empty name.
std::vector<std::string> getChannelNames(const iRepCapInfo* table, const char* text);
// The table's name when the text is exactly one name the table holds, else null; allocates nothing. Where
// it answers, getChannelNames gives that one name.
const char* singleChannelName(const iRepCapInfo& table, const char* text);

// The channel numbers the text gives, in its order; a blank text gives every channel of the table.
std::vector<std::uint32_t> getChannelNumbers(ChannelStringContext& context, const char* text);
// The same with a parser of its own.
std::vector<std::uint32_t> getChannelNumbers(const qxVelmarQXFgenPlugin::ChanCapInfo& table,
                                             const char* text);

}  // namespace qxslid

namespace qxVelmarQXFgenPlugin {

// The one channel the text names; a text naming none or several (a blank text on a table of two channels)
// is 0xBFFA0054 with the text as kUsageTypeChannelName.
std::uint32_t parseSingleChannel(qxslid::ChannelStringContext& context, const char* text);

}  // namespace qxVelmarQXFgenPlugin
