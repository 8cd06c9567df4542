/*
 * Derives the names, the joined list text and an unsigned copy from a list of channel numbers, and
 * looks up names by position and positions by name.
 */
#include "qxslid/channelStrings/ChanCapInfo.h"

#include <cstring>
#include <numeric>

namespace qxVelmarQXFgenPlugin {

ChanCapInfo::ChanCapInfo(std::vector<std::int32_t> channels) {
    setChannels(std::move(channels));
}

ChanCapInfo::ChanCapInfo(std::uint32_t count) {
    std::vector<std::int32_t> channels(count);
    std::iota(channels.begin(), channels.end(), 0);
    setChannels(std::move(channels));
}

void ChanCapInfo::setChannels(std::vector<std::int32_t> channels) {
    // The new values are built aside first, so an allocation failure here leaves the old table
    // whole. Channels 1 and 3 give the names "1" and "3" and the list "1,3".
    std::vector<std::string> names;
    std::string listText;
    std::vector<std::uint32_t> numbers(channels.begin(), channels.end());
    for (std::int32_t channel : channels) {
        names.push_back(std::to_string(channel));
        if (!listText.empty())
            listText += ',';
        listText += names.back();
    }
    // The number vectors stay the same objects: the expert and the engines hold them.
    channels_ = std::move(channels);
    *numbers_ = std::move(numbers);
    names_ = std::move(names);
    listText_ = std::move(listText);
}

std::uint32_t ChanCapInfo::indexOf(const char* name) const {
    if (!name)
        return kNotFound;
    // A number listed twice is found at its first position.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name)
            return static_cast<std::uint32_t>(i);
    }
    return kNotFound;
}

const char* ChanCapInfo::nameAt(std::uint32_t position) const {
    return position < names_.size() ? names_[position].c_str() : "";
}

}  // namespace qxVelmarQXFgenPlugin
