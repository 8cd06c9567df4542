#pragma once

#include <cstdint>

#include "foundation/constants/RepeatedCapabilityNames.h"
#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"

namespace qxtest {

// Settings as the arbitrary-waveform engine builds them: its marker and trigger tables.
inline qxwfmscriptcompiler::ScriptCompilerSettings engineCompilerSettings(
    std::uint32_t alignmentQuantum = 1, std::uint32_t minimumWaitLength = 4) {
    qxwfmscriptcompiler::ScriptCompilerSettings settings;
    settings.markerNames = qxVelmarQXFgenPlugin::kMarkerNameMap;
    settings.triggerNames = qxVelmarQXFgenPlugin::kTriggerNameMap;
    settings.alignmentQuantum = alignmentQuantum;
    settings.minimumWaitLength = minimumWaitLength;
    return settings;
}

}  // namespace qxtest
