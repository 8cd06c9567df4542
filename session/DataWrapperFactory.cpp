/*
 * Turns one write, either a caller's interleaved buffer or codes already staged per channel, into
 * wrappers from which the download later fetches device words. The request is checked first; then
 * each channel gets either a direct view of its memory or a converting wrapper, depending on
 * element type, word width and layout. The wrappers point into the source samples, so that memory
 * must stay valid while they are used.
 */
#include "session/DataWrapperFactory.h"

#include <memory>
#include <type_traits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "session/DataWrapperScalable.h"
#include "session/SessionErrors.h"

namespace qxVelmarQXFgenPlugin {

namespace dataWrapperDetail {

// The figures are device words, not bytes, as wordRange in InterleavedSamples has already divided
// by the word size. It must not return, or wordRange would hand out the refused range.
void throwRangeBeyondSamples(std::uint64_t firstWord, std::uint64_t wordCount, std::uint64_t sampleCount) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& b) {
        b.addComment("The requested range lies beyond the samples of the channel.")
            .addUsageUInt64("kUsageTypeIndex", firstWord)
            .addUsageUInt64("kUsageTypeRequestedValue", wordCount)
            .addUsageUInt64("kUsageTypeMaxValue", sampleCount);
    });
}

}  // namespace dataWrapperDetail

namespace {

// A double matches neither pair, so doubles are converted even for a single channel.
template <typename In>
constexpr bool passesWithoutCopy(std::uint32_t wordWidthBits) {
    return (std::is_same_v<In, std::int16_t> && wordWidthBits == 16) ||
           (std::is_same_v<In, std::int32_t> && wordWidthBits == 32);
}

template <typename Out, typename In>
DataWrapperList makeScalableWrappers(const std::vector<std::uint32_t>& channels, const In* buffer,
                                     std::uint64_t samplesPerChannel) {
    // The wrappers of one write share this object, so interleavedConversion() leads from each of
    // them to the same conversion, and it lives at least as long as the last wrapper.
    const auto samples = std::make_shared<InterleavedSamples<Out, In>>(channels, buffer, samplesPerChannel);
    DataWrapperList wrappers;
    wrappers.reserve(channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i)
        wrappers.push_back(std::make_shared<DataWrapperScalable<Out, In>>(samples, i));
    return wrappers;
}

void checkWrapperRequest(const std::vector<std::uint32_t>& channels, std::uint32_t wordWidthBits) {
    if (channels.empty() || (wordWidthBits != 16 && wordWidthBits != 32)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& b) {
            b.addComment("No sample-data wrapper for this channel list and sample width.")
                .addUsageUInt32("kUsageTypeRequestedValue", wordWidthBits);
        });
    }
}

}  // namespace

std::uint64_t samplesPerChannelOf(std::uint64_t total, std::size_t channelCount) {
    if (total % channelCount != 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kFgenErrorInvalidWaveformData, [](qxerr::ElaborationBuilder& b) {
            b.addElaboration("kFgenSameNumberOfSamplesExpected");
        });
    }
    // Six elements over two channels give 3 each; seven leave a remainder of 1 and were refused
    // above.
    return total / channelCount;
}

template <typename In>
DataWrapperList makeDataWrappers(const std::vector<std::uint32_t>& channels, std::uint32_t wordWidthBits,
                                 const In* buffer, std::uint64_t total) {
    // Must come first: with an empty list samplesPerChannelOf would divide by zero.
    checkWrapperRequest(channels, wordWidthBits);
    if (channels.size() == 1 && passesWithoutCopy<In>(wordWidthBits))
        return {std::make_shared<DataWrapperNoCopyInstanceBased<In>>(buffer, total, channels.front())};
    const std::uint64_t samplesPerChannel = samplesPerChannelOf(total, channels.size());
    if (wordWidthBits == 16)
        return makeScalableWrappers<std::int16_t>(channels, buffer, samplesPerChannel);
    return makeScalableWrappers<std::uint32_t>(channels, buffer, samplesPerChannel);
}

DataWrapperList makeStagedDataWrappers(const std::vector<std::uint32_t>& channels,
                                       std::uint32_t wordWidthBits, const StagedSampleCodes& staged,
                                       std::uint64_t firstSample, std::uint64_t count) {
    checkWrapperRequest(channels, wordWidthBits);
    DataWrapperList wrappers;
    wrappers.reserve(channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The codes of one channel are read as contiguous, so firstSample is a plain offset: with
        // firstSample 100 and count 50 the wrapper covers codes 100 to 149.
        const std::int16_t* codes = staged.channelCodes(i) + firstSample;
        if (wordWidthBits == 16) {
            wrappers.push_back(
                std::make_shared<DataWrapperNoCopyInstanceBased<std::int16_t>>(codes, count, channels[i]));
        } else {
            // Each channel gets a conversion of its own with a one-entry instance list, so the
            // stride is 1 and the position within it is 0, not i.
            wrappers.push_back(std::make_shared<DataWrapperScalable<std::uint32_t, std::int16_t>>(
                std::make_shared<InterleavedSamples<std::uint32_t, std::int16_t>>(
                    std::vector<std::uint32_t>{channels[i]}, codes, count),
                0));
        }
    }
    return wrappers;
}

// The template body is visible only here, so a further element type links only with its own
// instantiation.
template DataWrapperList makeDataWrappers<double>(const std::vector<std::uint32_t>&, std::uint32_t,
                                                  const double*, std::uint64_t);
template DataWrapperList makeDataWrappers<std::int16_t>(const std::vector<std::uint32_t>&, std::uint32_t,
                                                        const std::int16_t*, std::uint64_t);
template DataWrapperList makeDataWrappers<std::int32_t>(const std::vector<std::uint32_t>&, std::uint32_t,
                                                        const std::int32_t*, std::uint64_t);

}  // namespace qxVelmarQXFgenPlugin
