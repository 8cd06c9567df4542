#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qxslid/channelStrings/iRepCapInfo.h"

namespace qxVelmarQXFgenPlugin {

// The channel table of a board or a session: its channel numbers in table order and their names, the
// decimal text of each number, looked up exactly. Channel numbers and positions differ in general: a
// table of channel 1 alone has the name "1" at position 0. The expert's verification roots refer to the
// number list as their live active-channel list, and a board's generation engines share the unsigned
// copy of it; setChannels changes both in place. Like the rest of a session's state, a table is changed
// and read under the session's IVI lock only; it is not copied, so the shared list stays one object.
class ChanCapInfo final : public qxslid::iRepCapInfo {
public:
    explicit ChanCapInfo(std::vector<std::int32_t> channels);
    // Channels 0 to count - 1.
    explicit ChanCapInfo(std::uint32_t count);

    std::uint32_t indexOf(const char* name) const override;
    const char* nameAt(std::uint32_t position) const override;
    const char* allNames() const override { return listText_.c_str(); }
    std::int32_t count() const override { return static_cast<std::int32_t>(names_.size()); }

    ChanCapInfo(const ChanCapInfo&) = delete;
    ChanCapInfo& operator=(const ChanCapInfo&) = delete;

    const std::vector<std::int32_t>& channelIndices() const { return channels_; }
    // The channel numbers as the board's engines take them; the object stays the same for the table's life.
    const std::shared_ptr<std::vector<std::uint32_t>>& sharedChannelNumbers() const { return numbers_; }
    const std::vector<std::string>& channelNames() const { return names_; }

    void setChannels(std::vector<std::int32_t> channels);

private:
    std::vector<std::int32_t> channels_;
    std::shared_ptr<std::vector<std::uint32_t>> numbers_ = std::make_shared<std::vector<std::uint32_t>>();
    std::vector<std::string> names_;
    std::string listText_;
};

}  // namespace qxVelmarQXFgenPlugin
