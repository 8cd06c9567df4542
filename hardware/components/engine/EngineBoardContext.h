#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hardware/driverProxy/VelmarDriverProxyInterface.h"

namespace qxVelmarQXFgenPlugin {

// The channel numbers of a board. The board and its engines share it, so the engines see every
// change the session makes to it, and it lives as long as the last of them.
using ChannelList = std::vector<std::uint32_t>;

// The oscillator's sample buffer: sample width in bits and length in words.
struct LookupTableGeometry {
    std::uint64_t lookupTableSampleBits = 0;
    std::uint64_t lookupTableLength = 0;
};

// What every engine of a board shares with the board object.
struct EngineBoardContext {
    std::shared_ptr<const ChannelList> channels;
    std::shared_ptr<VelmarDriverProxyInterface> driverProxy;
    LookupTableGeometry lookupTableGeometry;
};

}  // namespace qxVelmarQXFgenPlugin
