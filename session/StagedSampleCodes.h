#pragma once

#include <cstdint>
#include <memory>

namespace qxVelmarQXFgenPlugin {

// The board's 16-bit codes of one write of normalised doubles, converted in a single pass over the
// caller's interleaved buffer before anything reaches the board: each cache-sized block is checked against
// the ±kNormalisedSampleLimit range and deinterleaved and converted for every channel while it is still in
// cache; one or two channels are checked and converted in the same AVX2 steps where the processor has
// them. A refused write has changed nothing but this staging memory.
//
// The memory lives from stage() to release(): a session gives it back after the write that needed it.
// Used only from the thread of the driver call that holds the session lock.
class StagedSampleCodes {
public:
    // Stages `total` samples of `channelCount` interleaved channels (total a multiple of channelCount):
    // sample k of channel i is samples[i + k * channelCount]. Answers the index of the first sample out of
    // range, total when there is none; the codes are complete only then.
    std::uint64_t stage(const double* samples, std::uint64_t total, std::uint64_t channelCount);

    // The codes of the i-th channel of the last stage(), samplesPerChannel() of them.
    const std::int16_t* channelCodes(std::uint64_t channelIndex) const {
        return codes_.get() + channelIndex * perChannel_;
    }
    std::uint64_t samplesPerChannel() const { return perChannel_; }

    // The codes the memory holds now; 0 once released.
    std::uint64_t capacity() const { return capacity_; }

    // Gives back all the memory; the codes are gone.
    void release();

private:
    std::unique_ptr<std::int16_t[]> codes_;
    std::uint64_t capacity_ = 0;
    std::uint64_t perChannel_ = 0;
};

}  // namespace qxVelmarQXFgenPlugin
