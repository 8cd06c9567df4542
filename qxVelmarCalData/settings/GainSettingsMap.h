#pragma once

#include <cstdint>

#include "boardInterface/KernelSettingRecords.h"

namespace qxvelmarcaldata {

// Converts between a channel's front-end setting and its attenuation code. Stateless; any thread.
class GainSettingsMap {
public:
    // Coarse base (0 for coarse 0 and 1, then 80, 160, 240) + 16 x medium + fine step, where the fine
    // step is (10 x whole dB + tenths) / 2. An out-of-range coarse, medium or fine value raises
    // qxzyl::kErrorSoftwareFault, checked in that order.
    static std::uint64_t getAttenuationCode(const qxvelmarkbdtypes::AfeGainSettings& settings);
    // The setting of a code; coarse is always 1..4. A code above 319 raises qxzyl::kErrorSoftwareFault.
    static qxvelmarkbdtypes::AfeGainSettings getAttenuationConfiguration(std::uint64_t code);

private:
    static std::uint32_t decodeCoarseAttenuation(std::uint64_t block);
    static std::uint32_t decodeMediumAttenuation(std::uint64_t index);
    static void decodeFineAttenuation(std::uint64_t step, qxvelmarkbdtypes::AfeGainSettings& settings);
};

}  // namespace qxvelmarcaldata
