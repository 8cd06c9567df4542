#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hardware/components/engine/WfmGenerationEngineInterface.h"
#include "session/StagedSampleCodes.h"

namespace qxVelmarQXFgenPlugin {

// The samples of each channel in an interleaved buffer of `total` elements over channelCount channels; a
// total not divisible among them raises 0xBFFA2007. channelCount is not 0.
std::uint64_t samplesPerChannelOf(std::uint64_t total, std::size_t channelCount);

// The wrappers of one write: one per channel of `channels` (in that order) over the caller's interleaved
// buffer of `total` elements, sample k of the i-th channel being element i + k * channels.size(). A
// one-channel write of 16-bit samples to 16-bit words, or of 32-bit samples to 32-bit words, is a single
// wrapper over the caller's buffer itself, without a copy; every other write converts on request.
//
// A total not divisible among the channels raises 0xBFFA2007; an empty channel list or a word width other
// than 16 and 32 bits raises 0xBFFA9178. Nothing is read from the buffer here.
template <typename In>
DataWrapperList makeDataWrappers(const std::vector<std::uint32_t>& channels, std::uint32_t wordWidthBits,
                                 const In* buffer, std::uint64_t total);

// The wrappers of samples firstSample .. firstSample+count-1 of every channel of staged codes, the i-th
// channel of `staged` going to channels[i]: 16-bit words are handed out without a copy, 32-bit words take
// each code sign-extended. An empty channel list or another word width raises 0xBFFA9178.
DataWrapperList makeStagedDataWrappers(const std::vector<std::uint32_t>& channels,
                                       std::uint32_t wordWidthBits, const StagedSampleCodes& staged,
                                       std::uint64_t firstSample, std::uint64_t count);

extern template DataWrapperList makeDataWrappers<double>(const std::vector<std::uint32_t>&, std::uint32_t,
                                                         const double*, std::uint64_t);
extern template DataWrapperList makeDataWrappers<std::int16_t>(const std::vector<std::uint32_t>&,
                                                               std::uint32_t, const std::int16_t*,
                                                               std::uint64_t);
extern template DataWrapperList makeDataWrappers<std::int32_t>(const std::vector<std::uint32_t>&,
                                                               std::uint32_t, const std::int32_t*,
                                                               std::uint64_t);

}  // namespace qxVelmarQXFgenPlugin
