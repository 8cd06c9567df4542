/*
 * Turns one generate or wait into a FetchItem: the markers of its modifiers are gathered into one
 * sorted, merged list, the validator checks them together with the length and start offset, and
 * the item joins the segment. Results go only to the caller's segment or marker list; the class
 * keeps nothing between calls.
 */
#include "qxWfmScriptCompiler/FetchInstructionTranslator.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxwfmscriptcompiler {
namespace {

constexpr std::int32_t kMarkerIndexCount = 8;  // marker masks are 8 bits wide

std::uint8_t markerMaskOf(std::int32_t markerIndex) {
    // Index 3 gives 0x08 and index 7 gives 0x80. From index 8 on the bit would be cut off by the
    // 8-bit cast and the marker silently lost.
    if (markerIndex < 0 || markerIndex >= kMarkerIndexCount)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    return static_cast<std::uint8_t>(1u << markerIndex);
}

}  // namespace

FetchInstructionTranslator::FetchInstructionTranslator(const InstructionValidatorInterface& validator)
    : validator_(validator) {}

void FetchInstructionTranslator::translate(const FetchInstruction& fetch, const std::string& waveformName,
                                           std::uint8_t isWait, std::int32_t startOffset, std::int32_t length,
                                           std::uint8_t triggerCode, std::uint8_t clearTriggerMask,
                                           LoopSegment& segment) const {
    FetchItem item{waveformName, triggerCode, startOffset, length, isWait, clearTriggerMask, {}};
    // Must come before the checks: InstructionValidator looks only at the last marker for the
    // length and so relies on the ascending order.
    collectMarkers(fetch.markers, item.markers);
    // A length of -1 gives no sample count to hold the markers against.
    if (item.length != -1)
        validator_.checkMarkersInsideLength(fetch, item.length, item.markers);
    validator_.checkMarkerQuantum(fetch, item.markers);
    validator_.checkLengthQuantum(fetch, item.length);
    validator_.checkStartOffsetQuantum(fetch, item.startOffset);
    // Appended last, so a check that throws leaves the segment as it was.
    segment.items.push_back(std::move(item));
}

// Sorting then merging in place keeps this n log n in the number of positions, however many a script
// lists, with one allocation.
void FetchInstructionTranslator::collectMarkers(const std::vector<std::unique_ptr<MarkerModifier>>& modifiers,
                                                std::vector<MarkerEntry>& markers) const {
    std::size_t positions = 0;
    for (const auto& modifier : modifiers)
        positions += modifier->positions.size();
    markers.clear();
    markers.reserve(positions);
    for (const auto& modifier : modifiers) {
        const std::uint8_t mask = markerMaskOf(modifier->markerIndex);
        for (const std::int32_t position : modifier->positions)
            markers.push_back({position, mask});
    }
    // std::sort may swap entries of equal position, which is harmless because their masks are ORed
    // together below.
    std::sort(markers.begin(), markers.end(),
              [](const MarkerEntry& a, const MarkerEntry& b) { return a.position < b.position; });
    // One past the last entry kept. Sorted entries 0:0x02, 8:0x01, 8:0x04 become 0:0x02, 8:0x05.
    // The test against begin() below keeps std::prev from stepping before the first entry.
    auto merged = markers.begin();
    for (auto marker = markers.begin(); marker != markers.end(); ++marker) {
        if (marker != markers.begin() && std::prev(merged)->position == marker->position)
            std::prev(merged)->markerMask |= marker->markerMask;
        else
            *merged++ = *marker;
    }
    markers.erase(merged, markers.end());
}

}  // namespace qxwfmscriptcompiler
