#pragma once

#include <cstddef>
#include <cstdint>

#include "boardInterface/VelmarDriverRecords.h"
#include "qxwgen/hwControl/FixedString.h"

namespace qxwgen {

// A generation instance's settings as the settings calculator computes them and the controller keeps
// them. The board takes the fields from marginA through streamWrittenEndWord as its settings block;
// fullSettingsFlag travels only with the full block. Defaults are those of a new controller.
struct GenerationSettings {
    FixedString streamingWaveformName;  // empty: no streaming waveform
    std::uint16_t marginA = 60;
    std::uint16_t marginB = 30;
    std::uint32_t primingWords = 200;
    std::uint8_t streamingEnabled = 0;
    std::uint32_t streamStartWord = 0;
    std::uint32_t streamEndWord = 0;
    std::uint32_t marginSum = 0;
    std::uint32_t marginSum2 = 0;
    std::uint32_t streamConstant = 0;
    std::uint32_t streamWrittenEndWord = 0;
    std::uint8_t fullSettingsFlag = 0;

    friend bool operator==(const GenerationSettings&, const GenerationSettings&) = default;
};

// The block of the second settings command: the settings block followed by fullSettingsFlag.
struct FullGenerationSettingsBlock {
    qxVelmarQXFgenPlugin::GenerationSettingsBlock settings{};
    std::uint8_t fullSettingsFlag = 0;
    std::uint8_t reserved[3] = {};

    friend bool operator==(const FullGenerationSettingsBlock&, const FullGenerationSettingsBlock&) = default;
};

static_assert(sizeof(FullGenerationSettingsBlock) == 40);
static_assert(offsetof(FullGenerationSettingsBlock, fullSettingsFlag) == 36);

qxVelmarQXFgenPlugin::GenerationSettingsBlock toSettingsBlock(const GenerationSettings& settings);
FullGenerationSettingsBlock toFullSettingsBlock(const GenerationSettings& settings);

// target := source, except that target keeps its own fullSettingsFlag.
void copySettingsExceptFullFlag(GenerationSettings& target, const GenerationSettings& source);

}  // namespace qxwgen
