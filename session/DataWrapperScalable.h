#pragma once

#include <cstdint>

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

// One channel's samples of a caller's buffer, converted into device words (Out: 16-bit signed or 32-bit
// unsigned) only when the download fetches them, straight into the download's memory. Input element k of
// the channel is first[k * stride]: the stride is the number of channels of an interleaved buffer. The
// buffer stays the caller's and must outlive the write. The conversion makes no virtual call, allocates
// nothing and has no error path per sample: out-of-range samples saturate.
template <typename Out, typename In>
class DataWrapperScalable final : public DataWrapperInstanceBasedInterface, private qxhtl::NonCopyableT {
public:
    DataWrapperScalable(std::uint32_t instance, std::uint64_t stride, const In* first,
                        std::uint64_t sampleCount)
        : instance_(instance), stride_(stride), first_(first), sampleCount_(sampleCount) {}

    std::uint32_t instanceIndex() override { return instance_; }
    std::uint64_t elementCount() override { return sampleCount_; }
    bool needsConversion() override { return true; }
    const unsigned char* dataPointerAt(std::uint64_t) override { return nullptr; }
    // Offsets and counts are bytes of device words. A range past the channel's last sample is refused
    // before anything is read, so a faulty request cannot read beyond the caller's buffer.
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* destination) override {
        const std::uint64_t firstWord = byteOffset / sizeof(Out);
        const std::uint64_t wordCount = byteCount / sizeof(Out);
        if (firstWord > sampleCount_ || wordCount > sampleCount_ - firstWord)
            dataWrapperDetail::throwRangeBeyondSamples(firstWord, wordCount, sampleCount_);
        dataWrapperDetail::convertSamples(first_ + firstWord * stride_, stride_, wordCount,
                                          reinterpret_cast<Out*>(destination));
    }
    std::uint64_t byteSize() override { return sampleCount_ * sizeof(Out); }

private:
    std::uint32_t instance_;
    std::uint64_t stride_;
    const In* first_;
    std::uint64_t sampleCount_;
};

}  // namespace qxVelmarQXFgenPlugin
