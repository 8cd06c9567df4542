#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "experts/SampleCodeConverters.h"
#include "foundation/qxhtl/NonCopyable.h"
#include "hardware/components/engine/DataWrapperInstanceBased.h"

namespace qxVelmarQXFgenPlugin {

namespace dataWrapperDetail {

// Raised when the download asks for device words past the last sample of the channel: 0xBFFA9178.
[[noreturn]] void throwRangeBeyondSamples(std::uint64_t firstWord, std::uint64_t wordCount,
                                          std::uint64_t sampleCount);

// codes[k] = the device word of input[k * stride], for k below count. Each input type first becomes a
// 16-bit code (normalised doubles through the vectorised converter, 16-bit codes unchanged, 32-bit values
// by their low half); a 32-bit device word holds the code sign-extended.
inline void convertSamples(const double* input, std::uint64_t stride, std::uint64_t count,
                           std::int16_t* words) {
    convertToQ15DacCodes(input, stride, count, words);
}
inline void convertSamples(const double* input, std::uint64_t stride, std::uint64_t count,
                           std::uint32_t* words) {
    convertToQ15DacCodes(input, stride, count, words);
}
inline void convertSamples(const std::int16_t* input, std::uint64_t stride, std::uint64_t count,
                           std::int16_t* words) {
    copyChannelCodes(input, stride, count, words);
}
template <typename In, typename Out>
void convertSamples(const In* input, std::uint64_t stride, std::uint64_t count, Out* words) {
    for (std::uint64_t k = 0; k < count; ++k) {
        const auto code = static_cast<std::int16_t>(static_cast<std::uint16_t>(input[k * stride]));
        words[k] = static_cast<Out>(static_cast<std::int32_t>(code));
    }
}

}  // namespace dataWrapperDetail

// The channels of a caller's interleaved buffer, converted into device words (Out: 16-bit signed or 32-bit
// unsigned) only when the download fetches them, straight into the download's memory. Input element k of
// channel i is buffer[k * channels + i]. The buffer stays the caller's and must outlive the write. The
// conversion makes no virtual call, allocates nothing and has no error path per sample: out-of-range
// samples saturate. Offsets and counts are bytes of device words; a range past the channels' last sample
// is refused before anything is read, so a faulty request cannot read beyond the caller's buffer.
template <typename Out, typename In>
class InterleavedSamples final : public InterleavedConversionInterface, private qxhtl::NonCopyableT {
public:
    InterleavedSamples(std::vector<std::uint32_t> instances, const In* buffer,
                       std::uint64_t samplesPerChannel)
        : instances_(std::move(instances)), buffer_(buffer), sampleCount_(samplesPerChannel) {}

    const std::vector<std::uint32_t>& instanceIndices() override { return instances_; }
    std::uint64_t sampleCount() const { return sampleCount_; }
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* const* destinations) override {
        const auto [firstWord, wordCount] = wordRange(byteCount, byteOffset);
        if constexpr (std::is_same_v<Out, std::int16_t> && std::is_same_v<In, std::int16_t>) {
            if (instances_.size() == 2) {
                splitCodePairs(buffer_ + 2 * firstWord, wordCount, reinterpret_cast<Out*>(destinations[0]),
                               reinterpret_cast<Out*>(destinations[1]));
                return;
            }
        }
        for (std::size_t channel = 0; channel < instances_.size(); ++channel)
            convertChannel(channel, firstWord, wordCount, destinations[channel]);
    }
    // The same for one channel alone.
    void convertChannelRange(std::size_t channel, std::uint64_t byteCount, std::uint64_t byteOffset,
                             unsigned char* destination) {
        const auto [firstWord, wordCount] = wordRange(byteCount, byteOffset);
        convertChannel(channel, firstWord, wordCount, destination);
    }

private:
    std::pair<std::uint64_t, std::uint64_t> wordRange(std::uint64_t byteCount,
                                                      std::uint64_t byteOffset) const {
        const std::uint64_t firstWord = byteOffset / sizeof(Out);
        const std::uint64_t wordCount = byteCount / sizeof(Out);
        if (firstWord > sampleCount_ || wordCount > sampleCount_ - firstWord)
            dataWrapperDetail::throwRangeBeyondSamples(firstWord, wordCount, sampleCount_);
        return {firstWord, wordCount};
    }
    void convertChannel(std::size_t channel, std::uint64_t firstWord, std::uint64_t wordCount,
                        unsigned char* destination) const {
        const std::uint64_t stride = instances_.size();
        dataWrapperDetail::convertSamples(buffer_ + firstWord * stride + channel, stride, wordCount,
                                          reinterpret_cast<Out*>(destination));
    }

    std::vector<std::uint32_t> instances_;
    const In* buffer_;
    std::uint64_t sampleCount_;
};

// One channel of interleaved samples, as the download of that channel alone fetches it.
template <typename Out, typename In>
class DataWrapperScalable final : public DataWrapperInstanceBasedInterface, private qxhtl::NonCopyableT {
public:
    DataWrapperScalable(std::shared_ptr<InterleavedSamples<Out, In>> samples, std::size_t channel)
        : samples_(std::move(samples)), channel_(channel) {}

    std::uint32_t instanceIndex() override { return samples_->instanceIndices()[channel_]; }
    InterleavedConversionInterface* interleavedConversion() override { return samples_.get(); }
    std::uint64_t elementCount() override { return samples_->sampleCount(); }
    bool needsConversion() override { return true; }
    const unsigned char* dataPointerAt(std::uint64_t) override { return nullptr; }
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* destination) override {
        samples_->convertChannelRange(channel_, byteCount, byteOffset, destination);
    }
    std::uint64_t byteSize() override { return samples_->sampleCount() * sizeof(Out); }

private:
    std::shared_ptr<InterleavedSamples<Out, In>> samples_;
    std::size_t channel_;
};

}  // namespace qxVelmarQXFgenPlugin
