#pragma once

#include "boardInterface/VelmarDriverRecords.h"

namespace qxwgen {

// The board's description of one generation instance, exactly as the kernel driver fills it.
// Sizes derived from it: memory word = memoryWordBits / 8 bytes (the allocation quantum), download
// word = downloadWordBits / 8 bytes, bytes per sample = sampleBits / 8.
using HWTraits = qxVelmarQXFgenPlugin::HWTraitsRecord;

}  // namespace qxwgen
