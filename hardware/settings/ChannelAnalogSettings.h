/*
 * Holds the analog values of one channel as a plain record whose memory layout is checked at
 * compile time. The key comes first, and the assertions measure the later offsets from
 * afeFilterEnable, where the part that matches the kernel's record begins.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "boardInterface/KernelSettingRecords.h"
#include "hardware/settings/SettingEnumerations.h"

namespace qxVelmarQXFgenPlugin {

// The analog front end of one channel. After its key, the fields lie as in the kernel's front-end record
// of driver methods 0x1B and 0x1C.
struct ChannelAnalogSettings {
    static constexpr auto kDefaultGainPath =
        static_cast<velmarRegMaps::nVelmarAfeCpldRegMap::tAfePathSelect>(2);
    static constexpr std::uint16_t kDefaultOffset = 0x8000;

    std::uint32_t channelID = 0;
    bool afeFilterEnable = true;
    velmarRegMaps::nVelmarAfeCpldRegMap::tAfePathSelect gainPath = kDefaultGainPath;
    qxvelmarkbdtypes::AfeGainSettings gainSettings{};
    bool outputEnabled = false;
    std::uint16_t offset = kDefaultOffset;
};

static_assert(offsetof(ChannelAnalogSettings, afeFilterEnable) == 4);
static_assert(offsetof(ChannelAnalogSettings, gainPath) - offsetof(ChannelAnalogSettings, afeFilterEnable) ==
              4);
static_assert(offsetof(ChannelAnalogSettings, gainSettings) -
                  offsetof(ChannelAnalogSettings, afeFilterEnable) ==
              8);
// outputEnabled fills byte 20 and offset needs 2-byte alignment, so byte 21 is padding and offset
// starts at 22.
static_assert(offsetof(ChannelAnalogSettings, outputEnabled) -
                  offsetof(ChannelAnalogSettings, afeFilterEnable) ==
              20);
static_assert(offsetof(ChannelAnalogSettings, offset) - offsetof(ChannelAnalogSettings, afeFilterEnable) ==
              22);
// offset ends at 22 + 2 = 24 bytes after afeFilterEnable, so the record has no tail padding.
static_assert(sizeof(ChannelAnalogSettings) == 4 + 24);

}  // namespace qxVelmarQXFgenPlugin
