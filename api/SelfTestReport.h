#pragma once

#include <cstdint>

namespace miivi {
class ZylWrapper;
}

namespace qxVelmarQXFgenPlugin {

class HardwareInterface;

// Runs the board's self test and reports it the IVI way: testResult 0 and "Self test passed", or
// testResult 1 with the board's error translated into testMessage (at most 255 characters and a
// terminator; "Self test failed" when the text does not fit or cannot be made) and 0xBFFA0059 thrown,
// the board's error nested in its detail. Either output may be null; then it is not written.
void runSelfTest(HardwareInterface& board, std::int16_t* testResult, char* testMessage, std::int32_t language,
                 miivi::ZylWrapper& translator);

}  // namespace qxVelmarQXFgenPlugin
