#pragma once

#include <cstdint>

namespace qxwgen {

// What one fetch-layout instruction produces: sampleCount samples of the waveform at byte address
// waveformAddress (0 for idle instructions), starting startOffset samples into it.
struct FetchInstructionParameters {
    std::uint32_t sampleCount = 0;
    std::uint64_t waveformAddress = 0;
    std::uint32_t startOffset = 0;
    // Sample, counted from the first one produced, at which markerMask fires; below 256.
    std::uint32_t markerPosition = 0;
    std::uint8_t markerMask = 0;
    // Bit (c - 1) clears trigger code c when the instruction starts.
    std::uint8_t clearMask = 0;
    // 0 for none, else 1 to 8.
    std::uint32_t waitTriggerCode = 0;
    bool idle = false;
    bool final = false;
};

enum LoopMode : std::uint32_t {
    kLoopCounted = 0,
    kLoopForever = 1,
    kLoopUntilTrigger = 2,
};

struct LoopInstructionParameters {
    std::uint32_t loopMode = kLoopCounted;
    std::uint32_t loopCount = 0;
    // 0 for none, else 1 to 8.
    std::uint32_t untilTriggerCode = 0;
    // Bit (c - 1) clears trigger code c once before the loop starts.
    std::uint8_t clearMask = 0;
};

}  // namespace qxwgen
