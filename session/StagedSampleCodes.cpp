#include "session/StagedSampleCodes.h"

#include <algorithm>

#include "experts/SampleCodeConverters.h"
#include "session/NormalisedSampleScan.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Input doubles per block: 32 KiB, so that the range check leaves the block in the first-level cache for
// the conversion.
constexpr std::uint64_t kBlockSamples = 4096;

}  // namespace

std::uint64_t StagedSampleCodes::stage(const double* samples, std::uint64_t total,
                                       std::uint64_t channelCount) {
    if (total > capacity_) {
        codes_ = std::make_unique_for_overwrite<std::int16_t[]>(total);
        capacity_ = total;
    }
    perChannel_ = total / channelCount;
    const std::uint64_t block = std::max<std::uint64_t>(kBlockSamples / channelCount, 1) * channelCount;
    for (std::uint64_t first = 0; first < total; first += block) {
        const std::uint64_t length = std::min(block, total - first);
        const double* input = samples + first;
        const std::uint64_t outOfRange = findFirstSampleOutOfRange(input, length);
        if (outOfRange != length)
            return first + outOfRange;
        for (std::uint64_t channel = 0; channel < channelCount; ++channel) {
            convertToQ15DacCodes(input + channel, channelCount, length / channelCount,
                                 codes_.get() + channel * perChannel_ + first / channelCount);
        }
    }
    return total;
}

void StagedSampleCodes::trim() {
    if (capacity_ <= kKeptCodes)
        return;
    codes_.reset();
    capacity_ = 0;
    perChannel_ = 0;
}

}  // namespace qxVelmarQXFgenPlugin
