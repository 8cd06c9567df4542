/*
 * Derives a board's starting state from its configuration; the product code decides how many
 * channels the per-channel tables get.
 */
#include "hardware/simulatedDevice/SimulatedBoardState.h"

#include "hardware/driverProxy/CityHash32.h"
#include "hardware/simulated/SimulatedBoardTables.h"

namespace qxVelmarQXFgenPlugin {

// The state declares channelCount ahead of the per-channel members, so it is already set when it
// sizes them.
SimulatedBoardState::SimulatedBoardState(const SimulatedBoardConfiguration& configuration_)
    : configuration(configuration_),
      channelCount(simulatedBoard::channelCount(configuration_.productCode)),
      calibrationPasswordHash(cityHash32(configuration_.calibrationPassword)),
      eeprom(configuration_.eepromSize),
      frontEnds(channelCount, AnalogFrontEndRecord{.afeFilterEnable = 1}),
      instances(channelCount),
      engineFlags(channelCount) {}

}  // namespace qxVelmarQXFgenPlugin
