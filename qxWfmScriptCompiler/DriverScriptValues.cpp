/*
 * Refuses marker positions and waveform names that cannot go into a script the driver writes, each
 * by throwing a catalogue entry that carries the offending values. checkMarkersPlayable tests
 * range, then count, then spacing, and stops at the first fault; its range test is the one
 * checkMarkerPositionsInsideWaveform offers alone. The functions keep no state and simply return
 * when nothing is wrong.
 */
#include "qxWfmScriptCompiler/DriverScriptValues.h"

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxwfmscriptcompiler {
namespace {

// Plain comparisons keep the answer independent of the locale, unlike std::isalpha, and turn away
// bytes outside ASCII.
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiLetterOrDigit(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// The position of the first character that keeps the name from being one word of a script, or npos.
std::size_t firstCharacterOutsideScriptWords(const std::string& name) {
    // The empty test must come first, since front() needs a character; an empty name is reported
    // at position 0.
    if (name.empty() || !isAsciiLetter(name.front()))
        return 0;
    const auto outside = std::find_if_not(name.begin(), name.end(), isAsciiLetterOrDigit);
    return outside == name.end() ? std::string::npos : static_cast<std::size_t>(outside - name.begin());
}

}  // namespace

void throwMarkerPositionOutsideWaveform(std::uint32_t position, std::uint32_t length) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorMarkerPositionExceedsLastElementInWaveform,
                      [&](qxerr::ElaborationBuilder& builder) {
                          builder.addUsageUInt32("kUsageTypeMarkerPosition", position)
                              .addUsageUInt32("kUsageTypeWaveformLength", length);
                      });
}

void checkMarkerPositionsInsideWaveform(const std::vector<std::uint32_t>& positions, std::uint32_t length) {
    // Positions count from 0, so with 100 samples 99 passes and 100 is refused. An empty list
    // passes.
    const auto outside = std::find_if(positions.begin(), positions.end(),
                                      [&](std::uint32_t position) { return position >= length; });
    if (outside != positions.end())
        throwMarkerPositionOutsideWaveform(*outside, length);
}

void checkMarkersPlayable(const std::vector<std::uint32_t>& positions, std::uint32_t sampleCount,
                          std::uint32_t minimumInstructionLength) {
    checkMarkerPositionsInsideWaveform(positions, sampleCount);
    // 64 bits keep the product below, and the sum a + distance for positions near the top of 32
    // bits, from wrapping.
    const std::uint64_t q = minimumInstructionLength;
    // With 100 samples and a minimum of 16, six markers (96) pass and seven (112) are refused,
    // reporting 100 / 16 = 6 as the maximum. A minimum of 0 makes the product 0, so the division
    // is never reached with it.
    if (positions.size() * q > sampleCount) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidNumberOfMarkersOnAWaveform,
                          [&](qxerr::ElaborationBuilder& builder) {
                              builder.addUsageUInt64("Number of markers", positions.size())
                                  .addUsageUInt32("Maximum number of markers",
                                                  static_cast<std::uint32_t>(sampleCount / q));
                          });
    }
    // Markers must also rise, which a minimum length of 0 would not see to.
    const std::uint64_t distance = std::max<std::uint64_t>(q, 1);
    // Nothing is sorted here, so list order counts: with a distance of 16, 32 then 48 passes, 32
    // then 47 is refused, and so is a falling or repeated pair.
    const auto tooClose =
        std::adjacent_find(positions.begin(), positions.end(),
                           [&](std::uint32_t a, std::uint32_t b) { return b < a + distance; });
    if (tooClose != positions.end()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidDistanceBetweenTwoMarkerPositions,
                          [&](qxerr::ElaborationBuilder& builder) {
                              builder.addUsageUInt32("kUsageTypeMinMarkerDistFromOtherMarker",
                                                     minimumInstructionLength);
                          });
    }
}

void checkWaveformNameForScript(const std::string& name) {
    const std::size_t position = firstCharacterOutsideScriptWords(name);
    if (position == std::string::npos)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidCharInString, [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypeWaveformName", name)
            .addUsageUInt64("kUsageTypePositionOfInvalidCharacter", position)
            .addComment("a waveform name is ASCII letters and digits and begins with a letter.");
    });
}

}  // namespace qxwfmscriptcompiler
