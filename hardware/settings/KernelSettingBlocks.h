#pragma once

#include "boardInterface/VelmarDriverRecords.h"
#include "hardware/settings/HardwareSettings.h"

// The wire forms of a settings record's parts, as the board object sends them to the kernel driver.
// Field by field, so that no padding byte of the settings reaches the kernel.
namespace qxVelmarQXFgenPlugin::kernelSettingBlocks {

// Driver method 0x15.
Method15Settings boardRecord(const HardwareBoardSettings& settings);
// Driver methods 0x1B and 0x1C.
AnalogFrontEndRecord frontEndRecord(const ChannelAnalogSettings& settings);
// Driver method 0x42: the front end followed by the first engine block.
Method42Settings channelRecord(const ChannelAnalogSettings& analog, const ChannelEngineSettings& engine);
// Driver method 0x26, and back.
Method26Settings oscillatorBlock(const NcoSettings& settings);
NcoSettings ncoSettings(const Method26Settings& block);

}  // namespace qxVelmarQXFgenPlugin::kernelSettingBlocks
