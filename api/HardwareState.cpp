/*
 * Translates the board's state index into a public code through a small table.
 */
#include "api/HardwareState.h"

#include <array>

#include "hardware/HardwareInterface.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::array<std::int32_t, 4> kStateCodes = {0, 100, 200, 600};
constexpr std::int32_t kLastStateCode = 1000;

}  // namespace

void getHardwareState(HardwareInterface& board, std::int32_t* state) {
    if (state == nullptr) {
        board.readMasterInstanceState();
        return;
    }
    *state = kLastStateCode;
    const std::uint32_t index = board.readMasterInstanceState();
    // Index 2 gives 200; index 4 or more lies outside the table and keeps the 1000 stored above.
    if (index < kStateCodes.size())
        *state = kStateCodes[index];
}

}  // namespace qxVelmarQXFgenPlugin
