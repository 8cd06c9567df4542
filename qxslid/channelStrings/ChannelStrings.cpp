/*
 * Turns a channel string into names or channel numbers in two steps: a ChannelParser bound to a
 * table gives positions in that table, and each position is then exchanged for the table's name or
 * number. A parse error arrives in a status and leaves as an exception, so a caller gets a whole
 * result or a throw. singleChannelName goes round the parser with a plain look-up.
 */
#include "qxslid/channelStrings/ChannelStrings.h"

#include <cctype>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxslid/channelStrings/ChannelErrors.h"

namespace qxslid {
namespace {

// The result is a reference obtained from the parser, so the parser has to stay alive while a
// caller reads the positions.
const std::vector<std::uint32_t>& parseOrThrow(ChannelParser& parser, const char* text) {
    qxerr::Status status;
    parser.parse(text, status);
    if (status.isError())
        qxerr::throwStatus(status);
    return parser.indices();
}

// A blank string, which gives no positions, stands for every channel of the table.
std::vector<std::uint32_t> channelNumbersAt(const qxVelmarQXFgenPlugin::ChanCapInfo& table,
                                            const std::vector<std::uint32_t>& positions) {
    // Each name of a channel table is the decimal text of its channel number.
    const std::vector<std::int32_t>& channels = table.channelIndices();
    if (positions.empty())
        return {channels.begin(), channels.end()};
    std::vector<std::uint32_t> numbers;
    // Positions index the channel list unchecked, so they must come from a parse against the same
    // table. With channels 4 and 7, positions 1, 0 give 7, 4.
    for (std::uint32_t position : positions)
        numbers.push_back(static_cast<std::uint32_t>(channels[position]));
    return numbers;
}

}  // namespace

bool isChannelWhiteSpace(char c) {
    // A plain char may be negative, which std::isspace does not accept; the cast and the 0x80
    // bound leave it ASCII values only.
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x80 && std::isspace(byte);
}

bool isChannelNameCharacter(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x80 && (std::isalnum(byte) || c == '_' || c == '!');
}

bool isBlankString(const char* text) {
    if (!text)
        return true;
    // The terminating null is not white space, so the loop cannot run past the end.
    while (isChannelWhiteSpace(*text))
        ++text;
    return *text == '\0';
}

const char* singleChannelName(const iRepCapInfo& table, const char* text) {
    if (!text || *text == '\0')
        return nullptr;
    for (const char* cursor = text; *cursor != '\0'; ++cursor) {
        // A separator ends the attempt: "0,1" stops at the comma and gives null, even if both
        // names exist.
        if (!isChannelNameCharacter(*cursor))
            return nullptr;
    }
    const std::uint32_t position = table.indexOf(text);
    return position == iRepCapInfo::kNotFound ? nullptr : table.nameAt(position);
}

std::vector<std::string> getChannelNames(const iRepCapInfo* table, const char* text) {
    if (!table)
        return {std::string()};
    ChannelParser parser(*table);
    std::vector<std::string> names;
    // Blank text, null included, is replaced by the table's own list before parsing, so the parser
    // is not given a null here.
    for (std::uint32_t position : parseOrThrow(parser, isBlankString(text) ? table->allNames() : text))
        names.emplace_back(table->nameAt(position));
    return names;
}

std::vector<std::uint32_t> getChannelNumbers(ChannelStringContext& context, const char* text) {
    return channelNumbersAt(context.getCapInfo(), parseOrThrow(context.parser(), text));
}

std::vector<std::uint32_t> getChannelNumbers(const qxVelmarQXFgenPlugin::ChanCapInfo& table,
                                             const char* text) {
    ChannelParser parser(table);
    return channelNumbersAt(table, parseOrThrow(parser, text));
}

}  // namespace qxslid

namespace qxVelmarQXFgenPlugin {

std::uint32_t parseSingleChannel(qxslid::ChannelStringContext& context, const char* text) {
    const std::vector<std::uint32_t> numbers = qxslid::getChannelNumbers(context, text);
    // Blank text expands to every channel, so it passes on a table of one channel and is refused
    // on any other.
    if (numbers.size() != 1) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_BAD_CHANNEL_NAME, [text](qxerr::ElaborationBuilder& builder) {
            builder.addUsageString("kUsageTypeChannelName", text ? text : "");
        });
    }
    return numbers.front();
}

}  // namespace qxVelmarQXFgenPlugin
