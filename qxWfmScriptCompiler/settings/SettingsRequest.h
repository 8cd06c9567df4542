#pragma once

#include <cstdint>
#include <string>

namespace qxwgen {

// What the arbitrary-waveform engine asks of the settings calculator; primingSamplesRounded is the one
// field the calculator fills.
struct SettingsRequest {
    std::uint8_t fullSettingsFlag = 0;  // carried into the settings by calculateSettingsWithFlag only
    std::uint16_t marginA = 0;          // samples
    std::uint16_t marginB = 0;          // samples
    std::uint32_t primingSamples = 0;
    std::uint32_t primingWordLimit = 0;       // memory words; 0: no limit
    std::string streamingWaveformName;        // empty: nothing streams
    std::uint32_t primingSamplesRounded = 0;  // out: the priming depth in whole memory words, in samples
};

}  // namespace qxwgen
