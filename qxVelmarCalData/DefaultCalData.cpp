// The default calibration map (VelmarCalData.h). Single-precision values are computed in single precision
// as written, so that every value is reproducible to the bit.

#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"

namespace qxvelmarcaldata {
namespace {

constexpr float kNominalVoltageRange = 6.25f;
constexpr float kNominalHighGainDB = 12.575f;
constexpr float kNominalCoarseStepDB = -12.79f;
// Five mid steps equal one coarse step: 5 * -2.558 = -12.79.
constexpr float kNominalMidStepDB = -2.558f;
constexpr float kNominalFineStepDB = -0.16f;
constexpr float kNominalOffsetSlope = 0.000142f;
// Half of the 16-bit range, 32768 of 65536; the starting code for both the gain and the frequency
// DAC.
constexpr std::uint16_t kMidScaleDacCode = 0x8000;

ChannelAttenuation defaultChannelAttenuation() {
    ChannelAttenuation record;
    record.voltageRangeLowGain = kNominalVoltageRange;
    record.voltageRangeSineMode = kNominalVoltageRange;
    record.highGainDB = kNominalHighGainDB;
    // Coarse and mid lists start at one step, so index 0 holds step 1.
    for (std::size_t k = 1; k <= kCoarseStepCount; ++k) {
        const float coarseDB = static_cast<float>(k) * kNominalCoarseStepDB;
        // High-gain entries include the gain itself: step 1 gives -12.79 + 12.575 = -0.215 dB,
        // while the low-gain entry is -12.79 dB. Keep the arithmetic in float, since double
        // intermediates could change the last bits.
        record.highGainCoarseAttenuationDB.push_back(coarseDB + kNominalHighGainDB);
        record.lowGainCoarseAttenuationDB.push_back(coarseDB);
    }
    for (std::size_t j = 1; j <= kMidStepCount; ++j)
        record.midAttenuationDB.push_back(static_cast<float>(j) * kNominalMidStepDB);
    // Unlike the other lists this one starts at zero steps, so index 0 means no fine attenuation
    // and index 1 is -0.16 dB.
    for (std::size_t k = 0; k < kFineStepCount; ++k)
        record.fineAttenuationDB.push_back(static_cast<float>(k) * kNominalFineStepDB);
    return record;
}

// Sizes both lists by the same step counts as the attenuation lists, so that their indexes
// correspond.
OffsetMeasurements uniformOffsetMeasurements(float value) {
    OffsetMeasurements measurements;
    measurements.fineAttenuationMeasurements.assign(kFineStepCount, value);
    measurements.midAttenuationMeasurements.assign(kMidStepCount, value);
    return measurements;
}

ChannelOffsetMeasurements defaultChannelOffsetMeasurements() {
    ChannelOffsetMeasurements record;
    record.lowGainSlopes = uniformOffsetMeasurements(kNominalOffsetSlope);
    record.lowGainMidCodeVoltages = uniformOffsetMeasurements(0.0f);
    record.highGainMidCodeVoltages = uniformOffsetMeasurements(0.0f);
    return record;
}

}  // namespace

// Fields not set here keep their class defaults; the ADC adjustment, for example, stays marked as
// not valid.
VelmarCalData createDefaultCalData(const std::vector<std::uint16_t>& channels) {
    ExternalCalData externalCalData;
    externalCalData.adcCalData.calAdcCoefficients = GainOffset{2.5f, 0.0f};
    externalCalData.adcCalData.calAdcReferenceVoltages.referenceVoltageHigh = 1.25f;
    externalCalData.adcCalData.calAdcReferenceVoltages.referenceVoltageLow = 0.0f;
    externalCalData.freqCalData.freqDACValue = kMidScaleDacCode;
    SelfCalData selfCalData;
    selfCalData.dcCalInfo.gainDacValue = kMidScaleDacCode;
    // Only the number of channels is used, not their values: two channels give two identical
    // records in each list, and an empty list gives none.
    selfCalData.dcCalInfo.residualGains.assign(channels.size(), defaultChannelAttenuation());
    selfCalData.dcCalInfo.channelOffsetMeasurements.assign(channels.size(),
                                                           defaultChannelOffsetMeasurements());
    return VelmarCalData(ManufacturingCalData(defaultModuleInfo()), externalCalData, selfCalData);
}

}  // namespace qxvelmarcaldata
