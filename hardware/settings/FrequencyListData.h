#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "boardInterface/KernelSettingRecords.h"

// Kernel setting records of the oscillator's square wave and of one frequency-list step, laid out in
// memory exactly as the kernel driver takes them (little-endian, natural alignment). Padding is spelled
// out and starts at zero, so an array of steps can go to the kernel as it stands.
namespace qxvelmarkbdtypes {

struct SquareWaveSettings {
    std::uint32_t fallTimeScaleFactor = 0;
    std::int8_t fallTimePrescale = 0;
    std::uint8_t reserved0[3] = {};
    std::uint32_t riseTimeScaleFactor = 0;
    std::int8_t riseTimePrescale = 0;
    std::uint8_t reserved1[3] = {};
    std::uint64_t highTimeEnd = 0;
    std::uint64_t fallEdgeEnd = 0;
    std::uint64_t lowTimeEnd = 0;

    friend bool operator==(const SquareWaveSettings&, const SquareWaveSettings&) = default;
};

// One step of a frequency list. The square-wave part is zero unless the list plays the square wave.
struct FrequencyListData {
    std::uint64_t frequency = 0;
    // A 48-bit count in the frequency-list builder's time base.
    std::uint64_t duration = 0;
    DigitalCorrectionSettings digitalCorrectionSettings{};
    SquareWaveSettings squareWaveSettings{};

    friend bool operator==(const FrequencyListData&, const FrequencyListData&) = default;
};

static_assert(sizeof(SquareWaveSettings) == 40 && alignof(SquareWaveSettings) == 8);
static_assert(offsetof(SquareWaveSettings, fallTimePrescale) == 4);
static_assert(offsetof(SquareWaveSettings, riseTimeScaleFactor) == 8);
static_assert(offsetof(SquareWaveSettings, riseTimePrescale) == 12);
static_assert(offsetof(SquareWaveSettings, highTimeEnd) == 16);
static_assert(offsetof(SquareWaveSettings, fallEdgeEnd) == 24);
static_assert(offsetof(SquareWaveSettings, lowTimeEnd) == 32);
static_assert(std::has_unique_object_representations_v<SquareWaveSettings>);

static_assert(sizeof(FrequencyListData) == 64 && alignof(FrequencyListData) == 8);
static_assert(offsetof(FrequencyListData, duration) == 8);
static_assert(offsetof(FrequencyListData, digitalCorrectionSettings) == 16);
static_assert(offsetof(FrequencyListData, digitalCorrectionSettings) +
                  offsetof(DigitalCorrectionSettings, offset) ==
              20);
static_assert(offsetof(FrequencyListData, squareWaveSettings) == 24);
static_assert(offsetof(FrequencyListData, squareWaveSettings) +
                  offsetof(SquareWaveSettings, fallTimePrescale) ==
              28);
static_assert(offsetof(FrequencyListData, squareWaveSettings) +
                  offsetof(SquareWaveSettings, riseTimeScaleFactor) ==
              32);
static_assert(offsetof(FrequencyListData, squareWaveSettings) +
                  offsetof(SquareWaveSettings, riseTimePrescale) ==
              36);
static_assert(offsetof(FrequencyListData, squareWaveSettings) + offsetof(SquareWaveSettings, highTimeEnd) ==
              40);
static_assert(offsetof(FrequencyListData, squareWaveSettings) + offsetof(SquareWaveSettings, fallEdgeEnd) ==
              48);
static_assert(offsetof(FrequencyListData, squareWaveSettings) + offsetof(SquareWaveSettings, lowTimeEnd) ==
              56);
static_assert(std::has_unique_object_representations_v<FrequencyListData>);

}  // namespace qxvelmarkbdtypes
