/*
 * Parses a channel string in one pass: parse() moves a cursor from item to item, parseItem()
 * resolves a name or a range through the table and appends the positions, and the pass ends at the
 * first error. Duplicates are looked for once the whole text is read, so a malformed or unknown
 * item is reported ahead of a repeated one.
 */
#include "qxslid/channelStrings/ChannelParser.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/channelStrings/ChannelErrors.h"
#include "qxslid/channelStrings/ChannelStrings.h"

namespace qxslid {
namespace {

bool isRangeSeparator(char c) {
    return c == '-' || c == ':';
}

const char* skipWhiteSpace(const char* cursor) {
    while (isChannelWhiteSpace(*cursor))
        ++cursor;
    return cursor;
}

bool raiseBadChannelName(qxerr::Status& status) {
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_BAD_CHANNEL_NAME_ivierrors);
    return false;
}

}  // namespace

void ChannelParser::parse(const char* text, qxerr::Status& status) {
    if (status.isError())
        return;
    try {
        indices_.clear();
        if (!text)
            return;
        const char* cursor = skipWhiteSpace(text);
        while (*cursor != '\0') {
            if (!parseItem(cursor, status))
                return;
            cursor = skipWhiteSpace(cursor);
            if (*cursor == ',')
                ++cursor;
            else if (*cursor != '\0') {
                // Two items without a comma end here, as in "0 1", and so does a second range
                // separator, as in "0-1-2".
                raiseBadChannelName(status);
                return;
            }
            // After a trailing comma this reaches the end of the text and the loop stops, whereas
            // "0,,1" fails in readName().
            cursor = skipWhiteSpace(cursor);
        }
        checkDuplicates(status);
    } catch (const std::bad_alloc&) {
        // Whatever was recorded before gives way to the allocation failure.
        status.code = 0;
        qxerr::Status::setDetail(status, nullptr);
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_OUT_OF_MEMORY);
    }
}

bool ChannelParser::parseItem(const char*& cursor, qxerr::Status& status) {
    std::uint32_t first = 0;
    if (!readName(cursor, first, status))
        return false;
    cursor = skipWhiteSpace(cursor);
    if (!isRangeSeparator(*cursor)) {
        indices_.push_back(first);
        return true;
    }
    cursor = skipWhiteSpace(cursor + 1);
    std::uint32_t last = 0;
    if (!readName(cursor, last, status))
        return false;
    // The range runs over table positions, not channel numbers: with channels 2, 5 and 7, "7-2"
    // appends 2, 1, 0. Testing for the end before stepping keeps a range down to position 0 from
    // wrapping.
    for (std::uint32_t position = first;; position = first <= last ? position + 1 : position - 1) {
        indices_.push_back(position);
        if (position == last)
            return true;
    }
}

bool ChannelParser::readName(const char*& cursor, std::uint32_t& position, qxerr::Status& status) const {
    // Refusing an empty name here also catches a range cut short, such as "3-".
    if (!isChannelNameCharacter(*cursor))
        return raiseBadChannelName(status);
    const char* first = cursor;
    while (isChannelNameCharacter(*cursor))
        ++cursor;
    const std::string name(first, cursor);
    position = table_->indexOf(name.c_str());
    if (position != iRepCapInfo::kNotFound)
        return true;
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_UNKNOWN_CHANNEL_NAME)
        .addUsageString(table_->nameUsage(), name);
    return false;
}

void ChannelParser::checkDuplicates(qxerr::Status& status) const {
    if (indices_.empty())
        return;
    // Indexing by position relies on the table giving positions below count(). With channels 0 to
    // 2, "0-2,1" yields 0, 1, 2, 1, and the last finds its mark already set.
    std::vector<bool> named(static_cast<std::size_t>(std::max(table_->count(), 0)));
    for (std::uint32_t position : indices_) {
        if (named[position]) {
            QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_DUPLICATE_CHANNEL_STRING);
            return;
        }
        named[position] = true;
    }
}

}  // namespace qxslid
