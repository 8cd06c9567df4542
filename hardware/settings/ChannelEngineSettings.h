/*
 * Holds the values of one generation instance: two blocks whose layout the assertions fix for the
 * kernel, and around them the instance's key, buffers, frequency list and script texts. Those
 * outer members include vectors and strings, so ChannelEngineSettings as a whole can only be
 * copied as an object, not as raw bytes. Moving or resizing a field inside a fixed block stops the
 * build at the assertions below.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "boardInterface/KernelSettingRecords.h"
#include "hardware/settings/FrequencyListData.h"
#include "hardware/settings/SettingEnumerations.h"

namespace qxVelmarQXFgenPlugin {

// Nested in QXFgenEngineSettings at offset 32. Its 64-bit first field gives it 8-byte alignment,
// which the offsets there depend on.
struct ResamplerSettings {
    static constexpr std::uint64_t kDefaultSampleRate = 0x800000000000;

    std::uint64_t sampleRate = kDefaultSampleRate;
    std::uint32_t integerSampleDuplication = 1;
    std::uint32_t delay = 0;
    std::uint32_t bandwidthControl = 0;
    std::uint16_t integerSampleDelay = 0;
};

// The first engine block: laid out as the kernel takes it after the front-end record (driver method 0x42).
struct QXFgenEngineSettings {
    qxvelmarkbdtypes::FpgaPathSelectSettings pathSelect{};
    // Carried to the kernel; no field path binds it.
    std::uint8_t unboundByte = 0;
    std::uint8_t waitForTrigger = 0;
    // 0x4000 is a gain of 1.0.
    qxvelmarkbdtypes::DigitalCorrectionSettings digitalCorrectionSettings{.gain = 0x4000};
    std::uint8_t jumpToIdleValue = 0;
    std::uint16_t idleValue = 0;
    std::uint8_t jumpToWaitValue = 0;
    std::uint16_t waitValue = 0;
    ResamplerSettings resamplerSettings{};
    std::uint8_t syncMasterTriggerConfig = 0;
};

struct FixedDacEngineSettings {
    std::uint16_t fixedDacValue = 0;
};

// The oscillator block: laid out as the kernel takes it (driver method 0x26).
struct NcoSettings {
    std::uint64_t ncoFrequency = 0;
    std::uint32_t ncoPhase = 0;
    qxvelmarkbdtypes::SquareWaveSettings squareWaveSettings{};
    std::uint32_t dcStdFuncValue = 0;
    bool useSquareWave = false;
    bool useSineWave = false;
    bool useNoise = false;
    bool useDcStdFunc = false;
};

// The empty braces value-initialise the mode, so a new record does not start with an indeterminate
// one.
struct FreqListSettings {
    velmarRegMaps::QXFGEN6634FrequencyListConstants::nTriggerModeReg::nTriggerMode::tTriggerMode
        triggerMode{};
};

// The settings of one generation instance; instanceID is the channel number and the record's key.
struct ChannelEngineSettings {
    std::uint32_t instanceID = 0;
    QXFgenEngineSettings qxFgenEngineSettings{};
    FixedDacEngineSettings fixedDacEngineSettings{};
    NcoSettings ncoSettings{};
    // Assigning a whole record may replace this vector's buffer. The address of the vector itself
    // stays valid then, but a pointer to one of its elements may not.
    std::vector<std::uint32_t> ncoBuffer;
    FreqListSettings freqListSettings{};
    std::vector<qxvelmarkbdtypes::FrequencyListData> frequencyListDataArray;
    std::uint32_t frequencyListStartPhase = 0;
    std::string selectedScriptName;
    std::string selectedScriptContent;
    std::string streamingWaveformName;
    bool canStart = false;
};

// The last field ends at 20 + 2 = 22, and 8-byte alignment rounds the size up to 24.
static_assert(sizeof(ResamplerSettings) == 24);
static_assert(offsetof(ResamplerSettings, integerSampleDuplication) == 8);
static_assert(offsetof(ResamplerSettings, delay) == 12);
static_assert(offsetof(ResamplerSettings, bandwidthControl) == 16);
static_assert(offsetof(ResamplerSettings, integerSampleDelay) == 20);

// syncMasterTriggerConfig is the last byte in use, at 56, so 57 bytes are rounded up to 64.
static_assert(sizeof(QXFgenEngineSettings) == 64 && alignof(QXFgenEngineSettings) == 8);
static_assert(offsetof(QXFgenEngineSettings, unboundByte) == 8);
static_assert(offsetof(QXFgenEngineSettings, waitForTrigger) == 9);
// waitForTrigger ends at byte 10, so bytes 10 and 11 are padding before this member.
static_assert(offsetof(QXFgenEngineSettings, digitalCorrectionSettings) == 12);
static_assert(offsetof(QXFgenEngineSettings, jumpToIdleValue) == 20);
static_assert(offsetof(QXFgenEngineSettings, idleValue) == 22);
static_assert(offsetof(QXFgenEngineSettings, jumpToWaitValue) == 24);
static_assert(offsetof(QXFgenEngineSettings, waitValue) == 26);
// waitValue ends at 28, and the 8-byte alignment of ResamplerSettings moves its start to 32. With
// its 24 bytes it ends at 56, where syncMasterTriggerConfig follows.
static_assert(offsetof(QXFgenEngineSettings, resamplerSettings) == 32);
static_assert(offsetof(QXFgenEngineSettings, syncMasterTriggerConfig) == 56);

static_assert(sizeof(NcoSettings) == 64 && alignof(NcoSettings) == 8);
static_assert(offsetof(NcoSettings, ncoPhase) == 8);
// ncoPhase ends at 12, so four bytes of padding come before the square wave. Its 40 bytes then end
// at 56, where dcStdFuncValue starts.
static_assert(offsetof(NcoSettings, squareWaveSettings) == 16);
static_assert(offsetof(NcoSettings, dcStdFuncValue) == 56);
static_assert(offsetof(NcoSettings, useSquareWave) == 60);
static_assert(offsetof(NcoSettings, useSineWave) == 61);
static_assert(offsetof(NcoSettings, useNoise) == 62);
// The four one-byte flags fill 60 to 63, so the block ends at 64 without tail padding.
static_assert(offsetof(NcoSettings, useDcStdFunc) == 63);

}  // namespace qxVelmarQXFgenPlugin
