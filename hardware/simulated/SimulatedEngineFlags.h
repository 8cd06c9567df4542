#pragma once

#include <cstdint>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// The per-channel flags through which a simulated board lets its engines see their own start and stop:
// the frequency-list engine's running flag and the waveform engine's command flag, one bit per channel,
// all clear at first. An index at or above the channel count has no flag: setting or clearing it changes
// nothing and it reads as clear (nothing runs there). Not thread-safe: its owner guards it.
class SimulatedEngineFlags {
public:
    enum class Kind { kFrequencyListRunning, kWaveformCommand };

    explicit SimulatedEngineFlags(std::uint32_t channelCount);

    bool hasIndex(std::uint32_t index) const { return index < channelCount_; }
    void set(Kind kind, std::uint32_t index) { assign(kind, index, true); }
    void clear(Kind kind, std::uint32_t index) { assign(kind, index, false); }
    bool isClear(Kind kind, std::uint32_t index) const;
    // Clears both flags of every channel.
    void clearAll();

private:
    void assign(Kind kind, std::uint32_t index, bool value);

    std::uint32_t channelCount_;
    std::vector<bool> frequencyListRunning_;
    std::vector<bool> waveformCommandFlags_;
};

}  // namespace qxVelmarQXFgenPlugin
