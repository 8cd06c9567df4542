/*
 * Derives the constants that take more than copying a record field: the allowed output modes, the
 * reference clock rates and the oscillator's frequency limits.
 */
#include "builders/constants/VelmarDeviceConstants.h"

#include "foundation/constants/PublicTerminalNames.h"

namespace qxVelmarQXFgenPlugin {

std::vector<OutputMode> makeIntList(const DeviceInfoRecord& record) {
    std::vector<OutputMode> modes = deviceConstantValues::boardValues<OutputMode>(attributeId::kOutputMode);
    if (record.scriptModeFlag == 0)
        std::erase(modes, OutputMode::kOutputScript);
    return modes;
}

namespace deviceConstantValues {

RefClockRateMap refClockSourceAndRates() {
    RefClockRateMap rates;
    using namespace terminalName;
    for (const char* source :
         {kNone, kOnboardRefClk, kOnboardReferenceClk, kOnboardReferenceClock, kPxiClk, kZedoClk100})
        rates.emplace(source, 100000000.0);
    return rates;
}

velmarConstants::NcoFrequencyConstants ncoFrequencyConstants(const DeviceInfoRecord& record) {
    const auto& limits = record.ncoFrequencyLimits;
    const double sampleClockRate = static_cast<double>(record.samplesPerCycle) * record.dataClockFrequency;
    // Filled by position: the computed half sample clock rate goes second, so limits[1] lands in
    // maximumFrequency. With 4 samples per cycle and a 100 MHz data clock, halfNcoClockFrequency
    // is 200 MHz.
    return {limits[0], sampleClockRate * 0.5, limits[1], limits[2], limits[3], limits[4], limits[5]};
}

}  // namespace deviceConstantValues

VelmarDeviceConstants::~VelmarDeviceConstants() = default;

}  // namespace qxVelmarQXFgenPlugin
