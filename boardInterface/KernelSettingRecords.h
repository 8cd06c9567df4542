#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Kernel setting records: what the board's kernel driver takes as parts of its request blocks, laid out
// in memory exactly as on the wire (little-endian, natural alignment). Every padding byte is a named
// member that starts at zero, so a record carries no uninitialised byte to the kernel.
namespace qxvelmarkbdtypes {

// Attenuator codes of one channel's analog front end.
struct AfeGainSettings {
    std::uint32_t coarse = 0;
    std::uint32_t medium = 0;
    std::uint8_t fineX1 = 0;
    std::uint8_t fineX0p1 = 0;
    std::uint8_t reserved[2] = {};

    friend bool operator==(const AfeGainSettings&, const AfeGainSettings&) = default;
};

// Digital gain (2.14 fixed point, 0x4000 is 1.0) and offset (18-bit two's complement, 17 fraction bits).
struct DigitalCorrectionSettings {
    std::int16_t gain = 0;
    std::uint8_t reserved[2] = {};
    std::uint32_t offset = 0;

    friend bool operator==(const DigitalCorrectionSettings&, const DigitalCorrectionSettings&) = default;
};

// FPGA data path of a generation instance: 0 fixed DAC, 1 oscillator or frequency list, 2 arbitrary
// waveform; frequencyListMode 1 when path 1 feeds the frequency-list engine.
struct FpgaPathSelectSettings {
    std::uint32_t path = 0;
    std::uint8_t frequencyListMode = 0;
    std::uint8_t reserved[3] = {};

    friend bool operator==(const FpgaPathSelectSettings&, const FpgaPathSelectSettings&) = default;
};

// Lockstep synchronisation of one trigger; the fields' meaning is the kernel driver's.
struct TriggerSyncSettings {
    std::uint8_t flag = 0;
    std::uint8_t reserved[3] = {};
    std::uint32_t value = 0;
    std::uint32_t value2 = 0;

    friend bool operator==(const TriggerSyncSettings&, const TriggerSyncSettings&) = default;
};

static_assert(sizeof(AfeGainSettings) == 12 && alignof(AfeGainSettings) == 4);
static_assert(offsetof(AfeGainSettings, medium) == 4);
static_assert(offsetof(AfeGainSettings, fineX1) == 8);
static_assert(offsetof(AfeGainSettings, fineX0p1) == 9);
static_assert(sizeof(DigitalCorrectionSettings) == 8);
static_assert(offsetof(DigitalCorrectionSettings, offset) == 4);
static_assert(sizeof(FpgaPathSelectSettings) == 8);
static_assert(offsetof(FpgaPathSelectSettings, frequencyListMode) == 4);
static_assert(sizeof(TriggerSyncSettings) == 12);
static_assert(offsetof(TriggerSyncSettings, value) == 4);
static_assert(offsetof(TriggerSyncSettings, value2) == 8);
static_assert(std::has_unique_object_representations_v<AfeGainSettings>);
static_assert(std::has_unique_object_representations_v<DigitalCorrectionSettings>);
static_assert(std::has_unique_object_representations_v<FpgaPathSelectSettings>);
static_assert(std::has_unique_object_representations_v<TriggerSyncSettings>);

}  // namespace qxvelmarkbdtypes
