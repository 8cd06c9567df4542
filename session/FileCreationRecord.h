#pragma once

#include <cstdint>

#include "hardware/components/engine/WaveformEntry.h"

namespace qxVelmarQXFgenPlugin {

// File types of a waveform's creation record.
inline constexpr std::uint32_t kFileTypeI16 = 1;
inline constexpr std::uint32_t kFileTypeF64 = 2;

// The creation record of a waveform read from a file (null texts taken as ""). A byte order other than
// 0 (little-endian) and 1 (big-endian) raises 0xBFFA0010 before anything else happens.
WaveformCreationRecord makeFileCreationRecord(const char* channels, const char* fileName,
                                              std::int32_t byteOrder, std::uint32_t fileType);

}  // namespace qxVelmarQXFgenPlugin
