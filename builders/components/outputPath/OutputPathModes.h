#pragma once

#include "frameworks/enums/OutputMode.h"

namespace qxVelmarQXFgenPlugin {

// Whether an output mode runs its signal through a given output path.
using OutputModePredicate = bool (*)(OutputMode);

// The output modes whose signal runs through the standard-function output path (the oscillator): standard
// function and frequency list.
constexpr bool usesStandardFunctionPath(OutputMode mode) {
    return mode == OutputMode::kOutputFunc || mode == OutputMode::kOutputFreqList;
}

// The output modes whose signal runs through the arbitrary-waveform output path: arbitrary waveform,
// arbitrary sequence and script.
constexpr bool usesArbitraryWaveformPath(OutputMode mode) {
    return mode == OutputMode::kOutputArb || mode == OutputMode::kOutputSeq ||
           mode == OutputMode::kOutputScript;
}

}  // namespace qxVelmarQXFgenPlugin
