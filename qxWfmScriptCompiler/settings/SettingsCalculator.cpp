/*
 * Converts a request given in samples into the memory-word figures of a settings block. The
 * priming depth is checked, rounded up to whole words and then limited; a streaming name, if
 * given, is looked up to place its region in memory. Both public entry points run the same
 * calculation, one of them adding the flag at the end. The new block is assembled in a copy and
 * assigned once everything has succeeded.
 */
#include "qxWfmScriptCompiler/settings/SettingsCalculator.h"

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"

namespace qxwgen {
namespace {

// Rounds up, and works for samples as well as bytes: 65 units in words of 64 give (65 + 63) / 64 =
// 2, while 0 gives 0. The divisor must not be zero, which both callers check first.
std::uint64_t wordsCovering(std::uint64_t bytes, std::uint64_t bytesPerWord) {
    return (bytes + bytesPerWord - 1) / bytesPerWord;
}

// The last word of a region of `words` words from `first`; a region of no words ends where it starts.
std::uint32_t lastWord(std::uint64_t first, std::uint64_t words) {
    // From word 10, three words end at 12. The zero case is split off because 0 + 0 - 1 would wrap
    // around.
    return static_cast<std::uint32_t>(words == 0 ? first : first + words - 1);
}

}  // namespace

SettingsCalculator::SettingsCalculator(const HWTraits& traits) : traits_(traits) {}

// Returns the depth in words and stores the rounded depth in result. With 32 samples per word, 100
// samples take 4 words and round to 128.
std::uint32_t SettingsCalculator::primingWords(const SettingsRequest& request,
                                               SettingsRequest& result) const {
    const std::uint64_t samplesPerWord = traits_.samplesPerMemoryWord;
    if (samplesPerWord == 0)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError);
    // Widened to 64 bits before multiplying, so a large limit can't wrap and refuse a valid depth.
    const std::uint64_t most = std::uint64_t{traits_.maximumPrimingWords} * samplesPerWord;
    if (request.primingSamples > most) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorPrimingDepthTooLarge,
                          [&](qxerr::ElaborationBuilder& builder) {
                              builder.addUsageUInt32("kUsageTypeMaxValue", static_cast<std::uint32_t>(most));
                          });
    }
    std::uint64_t words = wordsCovering(request.primingSamples, samplesPerWord);
    result.primingSamplesRounded = static_cast<std::uint32_t>(words * samplesPerWord);
    // The limit lowers just the returned words: with a limit of 3, the example above returns 3
    // while the rounded depth stays 128.
    if (request.primingWordLimit != 0)
        words = std::min<std::uint64_t>(words, request.primingWordLimit);
    return static_cast<std::uint32_t>(words);
}

void SettingsCalculator::checkStreamableLength(std::uint32_t length, std::uint32_t marginSum) {
    // Equality is refused too, so at least one sample lies between the margins. A margin sum of 24
    // refuses 48 samples and accepts 49, the minimum reported. The product is 64-bit so that it
    // can't wrap.
    if (2 * std::uint64_t{marginSum} >= length) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorRequestedWaveformLengthIsTooSmall,
                          [&](qxerr::ElaborationBuilder& builder) {
                              builder.addUsageUInt32("kUsageTypeWaveformLength", length)
                                  .addUsageUInt32("kUsageTypeMinWaveformLength", 2 * marginSum + 1);
                          });
    }
}

// Expects the streaming name and both margins to be in settings already, and fills in the rest of
// the stream fields.
void SettingsCalculator::fillStreamRegion(const WaveformFinderInterface& finder,
                                          GenerationSettings& settings) const {
    const std::uint64_t bytesPerWord = traits_.memoryWordBits / 8;
    if (bytesPerWord == 0)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError);
    const WaveformMetaData& waveform = finder.findWaveform(settings.streamingWaveformName.text());
    const std::uint32_t marginSum = std::uint32_t{settings.marginA} + settings.marginB;
    checkStreamableLength(waveform.length, marginSum);
    // Addresses and write positions are bytes here. With 64-byte words and 16-bit samples, 1000
    // samples at byte 6400 start at word 100 and fill 2000 bytes, or 32 words, ending at word 131.
    const std::uint64_t firstWord = waveform.address / bytesPerWord;
    const std::uint64_t dataBytes = std::uint64_t{waveform.length} * (traits_.sampleBits / 8);
    settings.streamingEnabled = 1;
    settings.streamStartWord = static_cast<std::uint32_t>(firstWord);
    settings.streamEndWord = lastWord(firstWord, wordsCovering(dataBytes, bytesPerWord));
    // Follows what has been written so far: in the same example a write position of 640 covers 10
    // words and ends at word 109, and a position of 0 gives the start word.
    settings.streamWrittenEndWord = lastWord(firstWord, wordsCovering(waveform.writePosition, bytesPerWord));
    settings.marginSum = marginSum;
    settings.marginSum2 = marginSum;
    settings.streamConstant = kStreamConstant;
}

void SettingsCalculator::calculateSettings(const WaveformFinderInterface& finder,
                                           const SettingsRequest& request, SettingsRequest& result,
                                           GenerationSettings& settings) {
    const SettingsRequest asked = request;  // result may be the request itself
    // The earlier rounded depth is put back after the copy, so a depth that primingWords refuses
    // leaves it as it was.
    const std::uint32_t rounded = result.primingSamplesRounded;
    result = asked;
    result.primingSamplesRounded = rounded;
    const std::uint32_t words = primingWords(asked, result);
    if (asked.streamingWaveformName.size() > kMaxNameLength) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNameTooLong, [&](qxerr::ElaborationBuilder& builder) {
            builder.addUsageUInt32("kUsageTypeMaxLength", kMaxNameLength);
        });
    }
    // Built aside, so that an error leaves the caller's settings as they were.
    GenerationSettings next = settings;
    next.streamingWaveformName.assign(asked.streamingWaveformName.data(), asked.streamingWaveformName.size());
    next.marginA = asked.marginA;
    next.marginB = asked.marginB;
    next.primingWords = words;
    // The stream fields are zeroed first, so a request without a streaming name doesn't inherit
    // the region of the previous one.
    next.streamingEnabled = 0;
    next.streamStartWord = next.streamEndWord = next.streamWrittenEndWord = 0;
    next.marginSum = next.marginSum2 = next.streamConstant = 0;
    if (!asked.streamingWaveformName.empty())
        fillStreamRegion(finder, next);
    settings = next;
}

void SettingsCalculator::calculateSettingsWithFlag(const WaveformFinderInterface& finder,
                                                   const SettingsRequest& request, SettingsRequest& result,
                                                   GenerationSettings& settings) {
    SettingsRequest unflagged = request;
    unflagged.fullSettingsFlag = 0;
    // Read before the calculation, which overwrites result and with it the request when both are
    // the same object.
    const std::uint8_t flag = request.fullSettingsFlag;
    calculateSettings(finder, unflagged, result, settings);
    result.fullSettingsFlag = flag;
    // Reached just when the calculation succeeded, so an error leaves this flag unchanged as well.
    settings.fullSettingsFlag = flag;
}

}  // namespace qxwgen
