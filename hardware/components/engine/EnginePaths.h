#pragma once

#include <cstdint>

#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "hardware/settings/ChannelEngineSettings.h"

namespace qxVelmarQXFgenPlugin {

// The `path` codes of a channel's path selection, naming the engine that drives the channel.
enum EnginePath : std::uint32_t {
    kPathFixedDac = 0,
    kPathOscillator = 1,  // the frequency-list engine when frequencyListMode is set
    kPathArbitraryWaveform = 2,
};

bool selectsFixedDac(const ChannelEngineSettings& settings);
bool selectsNco(const ChannelEngineSettings& settings);
bool selectsFrequencyList(const ChannelEngineSettings& settings);
bool selectsArbitraryWaveform(const ChannelEngineSettings& settings);

// The oscillator block (driver method 0x26), then its sample buffer (0x27) unless the buffer is empty;
// a failed block leaves the buffer unwritten.
void writeOscillator(VelmarDriverProxyInterface& driverProxy, std::uint32_t instance,
                     const ChannelEngineSettings& settings);

}  // namespace qxVelmarQXFgenPlugin
