#pragma once

#include <cstdint>
#include <string>

#include "frameworks/enums/OutputMode.h"
#include "hardware/components/engine/WaveformTableInterface.h"
#include "qxWfmScriptCompiler/script/ScriptTableInterface.h"

namespace qxVelmarQXFgenPlugin {

// Checks, before a channel starts, that what its output mode generates exists and is chosen without
// ambiguity: in arbitrary-waveform mode a waveform (the selected handle, or the only one created without a
// name), in script mode a script (the named one, or the only one the user wrote). Raises what keeps
// generation from starting; changes nothing.
void validateGenerationSelection(OutputMode outputMode, const std::string& scriptName,
                                 std::int32_t waveformHandle, WaveformTableInterface& waveforms,
                                 qxwgen::ScriptTableInterface& scripts);

}  // namespace qxVelmarQXFgenPlugin
