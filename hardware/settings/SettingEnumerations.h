#pragma once

#include <cstdint>

// The 32-bit register enumerations that the settings record carries. The board defines their codes; the
// driver passes them through, so only the codes it relies on are named.
namespace velmarRegMaps {

namespace nVelmarRegMap {
enum tCalibrationEnableType : std::uint32_t {};
}

namespace nVelmarAfeCpldRegMap {
// Valid gain paths are 1 and 2.
enum tAfePathSelect : std::uint32_t {};
}  // namespace nVelmarAfeCpldRegMap

namespace QXFGEN6634ChannelConstants::nPathSelectReg::nPathSelect {
// The engine that feeds a channel's data path.
enum tPathSelect : std::uint32_t { kFixedDac = 0, kOscillator = 1, kArbitraryWaveform = 2 };
}  // namespace QXFGEN6634ChannelConstants::nPathSelectReg::nPathSelect

namespace QXFGEN6634FrequencyListConstants::nTriggerModeReg::nTriggerMode {
enum tTriggerMode : std::uint32_t {};
}

static_assert(sizeof(nVelmarRegMap::tCalibrationEnableType) == 4);
static_assert(sizeof(nVelmarAfeCpldRegMap::tAfePathSelect) == 4);
static_assert(sizeof(QXFGEN6634ChannelConstants::nPathSelectReg::nPathSelect::tPathSelect) == 4);
static_assert(sizeof(QXFGEN6634FrequencyListConstants::nTriggerModeReg::nTriggerMode::tTriggerMode) == 4);

}  // namespace velmarRegMaps

namespace qxvelmarkbdtypes::nReferenceClock {
enum ClockSource : std::uint32_t {};
static_assert(sizeof(ClockSource) == 4);
}  // namespace qxvelmarkbdtypes::nReferenceClock
