#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qxVelmarQXFgenPlugin {

// What the board reports about itself at bring-up and keeps for its lifetime: the channel count and engine
// capabilities, the data clock, the oscillator buffer geometry, feature flags, rate and rise-time limits and
// the serial number. A value record; only the fields the driver reads are named.
struct DeviceInfoRecord {
    std::uint64_t channelCount = 0;
    std::uint64_t ncoEngineSupport = 0;
    std::uint64_t wfmEngineSupport = 0;  // non-zero: the board has an arbitrary-waveform engine
    std::uint64_t memorySize = 0;        // bytes, in the low 32 bits
    double dataClockFrequency = 0.0;     // hertz
    std::uint16_t samplesPerCycle = 0;   // samples per data clock cycle
    std::uint64_t ncoBufferBitWidth = 0;
    std::uint64_t ncoBufferSize = 0;
    std::uint8_t triggerRoutingFlag = 0;
    std::uint8_t sampleRateConversionFlag = 0;
    std::uint8_t scriptModeFlag = 0;
    std::uint8_t streamingFlag = 0;
    double minimumRiseTimeAllowed = 0.0;  // seconds
    double frontEndRiseTime = 0.0;        // seconds
    double minimumUserSampleRateCompatibilityMode = 0.0;
    double maximumUserSampleRateCompatibilityMode = 0.0;
    double minimumUserSampleRateImageProtectedMode = 0.0;
    double maximumUserSampleRateImageProtectedMode = 0.0;
    // hertz: the minimum frequency, then the maxima in the order of the oscillator frequency constants
    std::array<double, 6> ncoFrequencyLimits{};
    std::string serialNumber;
};

}  // namespace qxVelmarQXFgenPlugin
