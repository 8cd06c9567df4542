#pragma once

#include <cstdint>
#include <vector>

#include "qxWfmScriptCompiler/ProcedureRecord.h"

namespace qxwgen {

// One sequencer fetch of a fetch entry that was cut at its markers.
struct FetchPiece {
    std::uint32_t startOffset = 0;  // samples from the waveform's start
    std::uint32_t sampleCount = 0;
    std::uint32_t markerPosition = 0;  // from the piece's first sample
    std::uint8_t markerMask = 0;       // 0: the piece fires no marker
    bool startsEntry = false;          // carries the entry's trigger code and clear mask
};

// Cuts an entry of sampleCount samples from startOffset so that every marker lands in a piece of its
// own, less than 2 * minimumInstructionLength after that piece's start, and every piece holds at least
// minimumInstructionLength samples. The markers must be ascending, inside the entry, at most
// sampleCount / minimumInstructionLength of them and that far apart (the caller checks).
std::vector<FetchPiece> cutAtMarkers(std::uint32_t startOffset, std::uint32_t sampleCount,
                                     const std::vector<qxwfmscriptcompiler::MarkerEntry>& markers,
                                     std::uint32_t minimumInstructionLength);

}  // namespace qxwgen
