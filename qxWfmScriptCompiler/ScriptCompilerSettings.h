#pragma once

#include <cstdint>

#include "foundation/constants/RepeatedCapabilityNames.h"

namespace qxwfmscriptcompiler {

// The settings of one compiler context. Every compiler object holds the record by reference and only
// reads it; it must outlive them. Name tables match in any letter case.
struct ScriptCompilerSettings {
    qxVelmarQXFgenPlugin::NameIndexMap markerNames;   // marker name to index 0 to 7
    qxVelmarQXFgenPlugin::NameIndexMap triggerNames;  // trigger name to index 0 to 7
    std::uint32_t alignmentQuantum = 1;               // samples; 0 is taken as 1
    std::uint32_t minimumWaitLength = 0;              // samples
};

}  // namespace qxwfmscriptcompiler
