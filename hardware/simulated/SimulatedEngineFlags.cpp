/*
 * Each kind selects one of two bit vectors with an entry per channel. Reads and writes test the
 * index first, because operator[] does no bounds check of its own.
 */
#include "hardware/simulated/SimulatedEngineFlags.h"

namespace qxVelmarQXFgenPlugin {

SimulatedEngineFlags::SimulatedEngineFlags(std::uint32_t channelCount)
    : channelCount_(channelCount), frequencyListRunning_(channelCount), waveformCommandFlags_(channelCount) {}

bool SimulatedEngineFlags::isClear(Kind kind, std::uint32_t index) const {
    if (!hasIndex(index))
        return true;
    // Negated, because a stored true means started while the caller asks whether the flag is
    // clear.
    return !(kind == Kind::kFrequencyListRunning ? frequencyListRunning_ : waveformCommandFlags_)[index];
}

void SimulatedEngineFlags::clearAll() {
    for (std::uint32_t index = 0; index < channelCount_; ++index) {
        clear(Kind::kFrequencyListRunning, index);
        clear(Kind::kWaveformCommand, index);
    }
}

void SimulatedEngineFlags::assign(Kind kind, std::uint32_t index, bool value) {
    if (!hasIndex(index))
        return;
    (kind == Kind::kFrequencyListRunning ? frequencyListRunning_ : waveformCommandFlags_)[index] = value;
}

}  // namespace qxVelmarQXFgenPlugin
