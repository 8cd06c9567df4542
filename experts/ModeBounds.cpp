#include "experts/ModeBounds.h"

#include <algorithm>

#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using Limit = double (*)(const VelmarDeviceConstants&);

struct ModeBoundsRow {
    std::uint32_t attributeId;
    Limit least;
    bool leastTaken;
    Limit greatest;
    bool greatestTaken;
};

double zero(const VelmarDeviceConstants&) {
    return 0.0;
}

double greatestVpp(const VelmarDeviceConstants& c) {
    return c.maximumVppHiZHighGainPath.getCoerced();
}

// Full-scale samples are +-1: the gain and the offset reach half the peak-to-peak voltage.
double halfGreatestVpp(const VelmarDeviceConstants& c) {
    return 0.5 * greatestVpp(c);
}

double leastFrequency(const VelmarDeviceConstants& c) {
    return c.ncoFrequencyConstants.getCoerced().minimumFrequency;
}

// Each function waveform and gain path has its own greatest oscillator frequency.
double greatestFrequency(const VelmarDeviceConstants& c) {
    const velmarConstants::NcoFrequencyConstants f = c.ncoFrequencyConstants.getCoerced();
    return std::max({f.maximumFrequency, f.maximumSquareFrequencyLowGain, f.maximumSquareFrequencyHighGain,
                     f.maximumTriangleRampFrequencyLowGain, f.maximumTriangleRampFrequencyHighGain});
}

// The voltage limits scale with the load's share of the output, which a small load brings toward 0 and a
// large one to 1 (within a double's precision): the least peak-to-peak voltage shrinks toward 0 without
// reaching it, the greatest is reached, and the offset reaches minus and plus half of it.
constexpr ModeBoundsRow kModeBounds[] = {
    {attributeId::kFuncFrequency, leastFrequency, true, greatestFrequency, true},
    {attributeId::kFuncAmplitude, zero, false, greatestVpp, true},
    {attributeId::kFuncDutyCycleHigh, zero, true, [](const VelmarDeviceConstants&) { return 100.0; }, true},
    {attributeId::kArbGain, zero, false, halfGreatestVpp, true},
    {attributeId::kArbOffset, [](const VelmarDeviceConstants& c) { return -halfGreatestVpp(c); }, true,
     halfGreatestVpp, true},
};

}  // namespace

std::optional<ModeBounds> boundsOverModes(std::uint32_t attributeId, const VelmarDeviceConstants& constants) {
    for (const ModeBoundsRow& row : kModeBounds) {
        if (row.attributeId == attributeId)
            return ModeBounds{{row.least(constants), row.leastTaken},
                              {row.greatest(constants), row.greatestTaken}};
    }
    return std::nullopt;
}

}  // namespace qxVelmarQXFgenPlugin
