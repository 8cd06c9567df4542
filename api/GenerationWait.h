#pragma once

#include <cstdint>
#include <functional>

namespace qxVelmarQXFgenPlugin {

// Waits for the end of generation: polls isDone with a yield of the processor between polls (no sleep, so
// the end is seen with the latency of one poll) until it reports done or maxTime milliseconds have passed
// on the monotonic clock, then asks once more. maxTime -1: no limit; 0: the final check only; below -1:
// 0xBFFA000F before anything is asked. A simulated board is done at once. Not done at the end: 0xBFFA9084.
// A failure of isDone ends the wait at once.
void waitUntilDone(std::int32_t maxTime, bool simulated, const std::function<bool()>& isDone);

}  // namespace qxVelmarQXFgenPlugin
