#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

class HardwareInterface;

// The board's generation state as the public code 0, 100, 200, 600 or 1000 (state index 0 to 4). state
// holds 1000 before the board is asked, so a failed read leaves 1000; a null state still asks the board.
void getHardwareState(HardwareInterface& board, std::int32_t* state);

}  // namespace qxVelmarQXFgenPlugin
