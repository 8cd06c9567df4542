#pragma once

#include <cstddef>
#include <cstdint>

#include "qxVelmarCalData/CalDataErrors.h"

// The attenuation code 0..319 that numbers every setting of a channel's coarse, medium and fine
// attenuators and indexes every derived per-channel table of the calibration store.
namespace qxvelmarcaldata {

inline constexpr std::size_t kAttenuationCodeCount = 320;
// Codes of one coarse block: 16 fine steps for each of the 5 medium settings.
inline constexpr std::size_t kCodesPerCoarseBlock = 80;
inline constexpr std::size_t kFineStepCount = 16;
// Medium settings 1..4; medium 0 is the fine list alone.
inline constexpr std::size_t kMidStepCount = 4;
inline constexpr std::size_t kMediumSettingCount = kMidStepCount + 1;
// Coarse settings 2..4 of either gain path.
inline constexpr std::size_t kCoarseStepCount = 3;
inline constexpr std::size_t kCoarseBlockCount = kCoarseStepCount + 1;

// Derived tables are read by code only once this holds: the table is complete (320 entries) and the code
// lies inside it. Otherwise raises the invalid-constants error of the record the table comes from.
void requireCodeInTable(std::size_t tableSize, std::uint64_t code, CalConstants source);

}  // namespace qxvelmarcaldata
