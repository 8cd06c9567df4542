#include "experts/LeastModeMinimum.h"

#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace {

struct LeastMinimumRow {
    std::uint32_t attributeId;
    double (*leastMinimum)(const VelmarDeviceConstants&);
};

// The voltage limits scale with the load's share of the output, which a small load brings toward 0 and a
// large one toward 1: the least peak-to-peak voltage shrinks toward 0, and the least offset is minus half the
// greatest peak-to-peak voltage.
constexpr LeastMinimumRow kLeastMinimums[] = {
    {attributeId::kFuncFrequency,
     [](const VelmarDeviceConstants& c) { return c.ncoFrequencyConstants.getCoerced().minimumFrequency; }},
    {attributeId::kFuncAmplitude, [](const VelmarDeviceConstants&) { return 0.0; }},
    {attributeId::kFuncDutyCycleHigh, [](const VelmarDeviceConstants&) { return 0.0; }},
    {attributeId::kArbGain, [](const VelmarDeviceConstants&) { return 0.0; }},
    {attributeId::kArbOffset,
     [](const VelmarDeviceConstants& c) { return -0.5 * c.maximumVppHiZHighGainPath.getCoerced(); }},
};

}  // namespace

std::optional<double> leastMinimumOverModes(std::uint32_t attributeId,
                                            const VelmarDeviceConstants& constants) {
    for (const LeastMinimumRow& row : kLeastMinimums) {
        if (row.attributeId == attributeId)
            return row.leastMinimum(constants);
    }
    return std::nullopt;
}

}  // namespace qxVelmarQXFgenPlugin
