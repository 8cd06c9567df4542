#include "experts/LeastModeMinimum.h"

#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace {

struct LeastMinimumRow {
    std::uint32_t attributeId;
    double (*leastMinimum)(const VelmarDeviceConstants&);
    bool taken;
};

// The voltage limits scale with the load's share of the output, which a small load brings toward 0 and a
// large one toward 1: the least peak-to-peak voltage shrinks toward 0 without reaching it, and the least offset
// is minus half the greatest peak-to-peak voltage.
constexpr LeastMinimumRow kLeastMinimums[] = {
    {attributeId::kFuncFrequency,
     [](const VelmarDeviceConstants& c) { return c.ncoFrequencyConstants.getCoerced().minimumFrequency; },
     true},
    {attributeId::kFuncAmplitude, [](const VelmarDeviceConstants&) { return 0.0; }, false},
    {attributeId::kFuncDutyCycleHigh, [](const VelmarDeviceConstants&) { return 0.0; }, true},
    {attributeId::kArbGain, [](const VelmarDeviceConstants&) { return 0.0; }, false},
    {attributeId::kArbOffset,
     [](const VelmarDeviceConstants& c) { return -0.5 * c.maximumVppHiZHighGainPath.getCoerced(); }, true},
};

}  // namespace

std::optional<LeastModeMinimum> leastMinimumOverModes(std::uint32_t attributeId,
                                                      const VelmarDeviceConstants& constants) {
    for (const LeastMinimumRow& row : kLeastMinimums) {
        if (row.attributeId == attributeId)
            return LeastModeMinimum{row.leastMinimum(constants), row.taken};
    }
    return std::nullopt;
}

}  // namespace qxVelmarQXFgenPlugin
