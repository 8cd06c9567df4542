/*
 * Splits one fetch entry at its markers into a gapless run of pieces in play order. Each step
 * takes a piece off the end of what remains, so an earlier marker is measured against the new,
 * shorter end.
 */
#include "qxWfmScriptCompiler/script/FetchPieces.h"

namespace qxwgen {

// Pieces are cut from the last marker back to the first; what is left before the first becomes a
// piece without marker in front.
std::vector<FetchPiece> cutAtMarkers(std::uint32_t startOffset, std::uint32_t sampleCount,
                                     const std::vector<qxwfmscriptcompiler::MarkerEntry>& markers,
                                     std::uint32_t minimumInstructionLength) {
    const std::uint32_t q = minimumInstructionLength;
    std::vector<FetchPiece> pieces(markers.size() + 1);
    std::uint32_t remaining = sampleCount;
    for (std::size_t k = markers.size(); k >= 1; --k) {
        const auto position = static_cast<std::uint32_t>(markers[k - 1].position);
        FetchPiece& piece = pieces[k];
        // With q = 4 and 32 samples, markers at 10 and 20 give pieces 0-9, 10-19 and 20-31. A
        // first marker at 3 would leave only 3 samples in front, so it stays inside the first
        // piece. 2ull keeps the product from wrapping.
        if (k == 1 && position < 2ull * q) {
            piece.sampleCount = remaining;
            piece.markerPosition = position;
        } else if (const std::uint32_t lastStart = remaining - q; position < lastStart) {
            piece.sampleCount = remaining - position;
        } else {
            // A piece starting at the marker would be too short: with q = 4, position 30 of 32
            // gives samples 28-31 and the marker at 2.
            piece.sampleCount = q;
            piece.markerPosition = position - lastStart;
        }
        piece.markerMask = markers[k - 1].markerMask;
        // Must be worked out before remaining shrinks on the next line.
        piece.startsEntry = k == 1 && piece.sampleCount == remaining;
        remaining -= piece.sampleCount;
        piece.startOffset = startOffset + remaining;
    }
    if (remaining == 0) {
        pieces.erase(pieces.begin());
    } else {
        pieces.front() = {startOffset, remaining, 0, 0, true};
    }
    return pieces;
}

}  // namespace qxwgen
