#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The 21-bit start-phase word of the oscillator: trunc(phase mod 360 / 360 * 2^21), the phase folded into
// [0, 360) first. A phase that is not finite gives 0. `realised`, when given, receives the phase in
// degrees that the word makes. Callers store the low 32 bits.
std::int64_t convertPhaseToNcoPhaseWord(double* realised, double phase);

}  // namespace qxVelmarQXFgenPlugin
