#pragma once

#include <cstdint>
#include <vector>

namespace qxvelmarcaldata {

// The offset DAC of one attenuation code: volts per DAC step before the coarse attenuator, and the code
// that gives zero output offset.
struct OffsetTableEntry {
    double slope = 0.0;
    std::uint16_t nullCode = 0;
};

// Entry i belongs to attenuation code i.
using OffsetTable = std::vector<OffsetTableEntry>;

}  // namespace qxvelmarcaldata
