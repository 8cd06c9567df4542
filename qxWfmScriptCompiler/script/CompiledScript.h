#pragma once

#include <memory>

#include "qxWfmScriptCompiler/ProcedureRecord.h"
#include "qxwgen/waveform/WaveformMetaData.h"

namespace qxwgen {

// A translated script as the generation library keeps it: every fetch entry also refers to the
// waveform it plays. The reference is weak, so a stored script never keeps a deleted waveform alive.
struct CompiledFetch : qxwfmscriptcompiler::FetchItem {
    CompiledFetch() = default;
    explicit CompiledFetch(qxwfmscriptcompiler::FetchItem item) : FetchItem(std::move(item)) {}
    std::weak_ptr<WaveformMetaData> waveformRef;  // empty until translate binds it
};

using CompiledSegment = qxwfmscriptcompiler::BasicLoopSegment<CompiledFetch>;
using CompiledScript = qxwfmscriptcompiler::BasicProcedure<CompiledSegment>;

}  // namespace qxwgen
