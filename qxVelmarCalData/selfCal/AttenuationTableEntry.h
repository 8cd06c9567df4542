#pragma once

#include <vector>

namespace qxvelmarcaldata {

// The gain of one attenuation code on one gain path, and whether the code may be used within that
// path's voltage limit.
struct AttenuationTableEntry {
    double attenuationDB = 0.0;
    bool valid = true;
};

// Entry i belongs to attenuation code i.
using AttenuationTable = std::vector<AttenuationTableEntry>;

}  // namespace qxvelmarcaldata
