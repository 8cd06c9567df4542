#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hardware/settings/ChannelAnalogSettings.h"
#include "hardware/settings/ChannelEngineSettings.h"

namespace qxVelmarQXFgenPlugin {

// What changing attributes while the board generates needs of the board object: the live space of the
// streaming waveform, and pushing a channel's analog configuration to the running board.
//
// Thread: the caller of the session's attribute operations, under the session lock.
class OnTheFlyBoardInterface {
public:
    virtual ~OnTheFlyBoardInterface() = default;
    // The arbitrary-waveform engine's space in the streaming waveform `name`, at most the largest 32-bit
    // signed number; raises -52002 on a board without that engine.
    virtual std::int32_t getStreamingSpaceAvailable(const std::string& name) = 0;
    virtual void applyAnalogConfiguration(
        const std::vector<std::unique_ptr<ChannelAnalogSettings>>& analog,
        const std::vector<std::unique_ptr<ChannelEngineSettings>>& engine) = 0;
    // The closing step after settings were written to the board.
    virtual void completeSettingsUpdate() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
