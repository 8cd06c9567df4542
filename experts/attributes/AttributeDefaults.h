#pragma once

#include <cstdint>
#include <string>

namespace qxVelmarQXFgenPlugin {

// The board's values that some catalogue rows take as their defaults.
struct AttributeDefaults {
    std::int32_t maxFunctionBufferSize = 0;
    double defaultSampleRate = 0.0;
    double squareWaveEdgeTime = 0.0;
    const std::string* bitfilePath = nullptr;  // null reads as the empty path
    std::int32_t memorySize = 0;
    std::int32_t productCode = 0;
};

}  // namespace qxVelmarQXFgenPlugin
