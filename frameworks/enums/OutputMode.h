#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The output mode attribute.
// The numbers are the public attribute values and never change.
enum class OutputMode : std::int32_t {
    kOutputFunc = 0,        // standard function from the oscillator
    kOutputArb = 1,         // one arbitrary waveform
    kOutputSeq = 2,         // arbitrary sequence
    kOutputFreqList = 101,  // frequency list
    kOutputScript = 102,    // script
};

}  // namespace qxVelmarQXFgenPlugin
