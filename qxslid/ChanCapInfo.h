#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// The channel table of a board or a session: its channel numbers in table order and their names, the
// decimal text of each number. The expert's verification roots refer to the number list as their live
// active-channel list, which setChannels changes in place.
class ChanCapInfo {
public:
    explicit ChanCapInfo(std::vector<std::int32_t> channels) { setChannels(std::move(channels)); }

    const std::vector<std::int32_t>& channelIndices() const { return channels_; }
    const std::vector<std::string>& channelNames() const { return names_; }

    void setChannels(std::vector<std::int32_t> channels) {
        std::vector<std::string> names;
        for (std::int32_t channel : channels)
            names.push_back(std::to_string(channel));
        channels_.assign(channels.begin(), channels.end());
        names_ = std::move(names);
    }

private:
    std::vector<std::int32_t> channels_;
    std::vector<std::string> names_;
};

}  // namespace qxVelmarQXFgenPlugin
