#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "boardInterface/KernelSettingRecords.h"
#include "hardware/settings/ChannelAnalogSettings.h"
#include "hardware/settings/ChannelEngineSettings.h"
#include "hardware/settings/ChannelRoutingTerminals.h"
#include "hardware/settings/SettingEnumerations.h"

namespace qxVelmarQXFgenPlugin {

// The board-level values of a settings record. The member names are the field paths under which the
// session binds them ("AUX Power Enabled" and "PFI Power Enabled" for the two power enables).
struct HardwareBoardSettings {
    static constexpr qxvelmarkbdtypes::TriggerSyncSettings kDefaultTriggerSync{.value2 = 1};

    bool auxPowerEnabled = false;
    bool pfiPowerEnabled = false;
    std::uint16_t phaseFrequencyDac = 0;
    qxvelmarkbdtypes::nReferenceClock::ClockSource refClockSource{};
    std::uint16_t voltageRefAdjust = 0;
    velmarRegMaps::nVelmarRegMap::tCalibrationEnableType calibrationAdcEnableType{};
    qxvelmarkbdtypes::TriggerSyncSettings lockstepStartTriggerSyncSettings = kDefaultTriggerSync;
    qxvelmarkbdtypes::TriggerSyncSettings lockstepScriptTrigger0SyncSettings = kDefaultTriggerSync;
    qxvelmarkbdtypes::TriggerSyncSettings lockstepScriptTrigger1SyncSettings = kDefaultTriggerSync;
    qxvelmarkbdtypes::TriggerSyncSettings lockstepScriptTrigger2SyncSettings = kDefaultTriggerSync;
    qxvelmarkbdtypes::TriggerSyncSettings lockstepScriptTrigger3SyncSettings = kDefaultTriggerSync;
    // Carried and copied; the board does not write them.
    std::uint32_t pDutyCycle = 0;
    std::uint32_t nDutyCycle = 0;
};

// Everything the driver programs into one board: per channel its front end, its generation instance and
// its routes (element k of each vector belongs to the k-th channel of the list the record was built for),
// and the board-level values.
//
// The per-channel records are made once, by construction, and live as long as the record: assignment
// only overwrites values, so the addresses of the records and of their fields, which the session's node
// tables and the engines hold, stay valid. A record belongs to one session at a time and is used under
// that session's lock.
struct HardwareSettings : HardwareBoardSettings {
    // One record of each kind per channel, in list order, at their defaults.
    explicit HardwareSettings(const std::vector<std::uint32_t>& channels = {});
    // A record for the same channel list with the same values.
    HardwareSettings(const HardwareSettings& other);
    // Copies every value in place. A record built for another channel list is refused with 0xBFFA9178
    // before anything is copied.
    HardwareSettings& operator=(const HardwareSettings& other);
    ~HardwareSettings();

    // The channel list the record was built for.
    std::vector<std::uint32_t> channels() const;
    bool hasChannelsOf(const HardwareSettings& other) const;

    // Throw 0xBFFA9178 "Wrong channel ID" or "Wrong instance ID" for a key that no record carries.
    ChannelAnalogSettings& findChannel(std::uint32_t channel);
    const ChannelAnalogSettings& findChannel(std::uint32_t channel) const;
    ChannelEngineSettings& findInstance(std::uint32_t instance);
    const ChannelEngineSettings& findInstance(std::uint32_t instance) const;

    std::vector<std::unique_ptr<ChannelAnalogSettings>> analog;
    std::vector<std::unique_ptr<ChannelEngineSettings>> engine;
    std::vector<std::unique_ptr<ChannelRoutingTerminals>> routing;
};

}  // namespace qxVelmarQXFgenPlugin
