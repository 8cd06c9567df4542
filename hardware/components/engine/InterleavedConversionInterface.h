#pragma once

#include <cstdint>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// The channels of one interleaved buffer, converted together: one pass over a span of the buffer fills
// every channel's destination, where converting each channel on its own would read the span once per
// channel. Offsets and counts are bytes of each channel's device words, as in
// qxwgen::DataWrapperInterface::convertRange, and every channel holds the same number of samples.
class InterleavedConversionInterface {
public:
    virtual ~InterleavedConversionInterface() = default;
    // The channels' instance indices, in the order convertRange takes their destinations.
    virtual const std::vector<std::uint32_t>& instanceIndices() = 0;
    // Writes byteCount bytes of every channel, from byte byteOffset on, channel i's into destinations[i].
    virtual void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                              unsigned char* const* destinations) = 0;
};

}  // namespace qxVelmarQXFgenPlugin
