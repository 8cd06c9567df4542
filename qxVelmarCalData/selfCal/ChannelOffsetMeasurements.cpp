// The derived offset tables of a channel's offset record (selfCal/ChannelOffsetMeasurements.h).

#include "qxVelmarCalData/selfCal/ChannelOffsetMeasurements.h"

#include <array>
#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataErrors.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"
#include "qxVelmarCalData/selfCal/OffsetDacCode.h"

namespace qxvelmarcaldata {
namespace {

using BlockNullCodes = std::array<std::uint16_t, kCodesPerCoarseBlock>;

bool isEmpty(const OffsetMeasurements& measurements) {
    return measurements.fineAttenuationMeasurements.empty() &&
           measurements.midAttenuationMeasurements.empty() &&
           measurements.coarseAttenuationMeasurements.empty();
}

// What the derivation reads: fine values 0..15 and mid values 0..3.
bool hasDerivationShape(const OffsetMeasurements& measurements) {
    return measurements.fineAttenuationMeasurements.size() >= kFineStepCount &&
           measurements.midAttenuationMeasurements.size() >= kMidStepCount;
}

// Every coarse block repeats the entries of codes 0..79; the coarse attenuation is applied to the slope
// where a code is computed.
void fillSlopes(OffsetTable& table, const OffsetMeasurements& slopes) {
    for (std::size_t code = 0; code < table.size(); ++code) {
        const std::size_t medium = (code % kCodesPerCoarseBlock) / kFineStepCount;
        table[code].slope = medium == 0 ? slopes.fineAttenuationMeasurements[0]
                                        : slopes.midAttenuationMeasurements[medium - 1];
    }
}

std::uint16_t nullCodeOf(double steps) {
    const std::optional<std::uint16_t> code = offsetDacCodeAt(kOffsetDacMidCode, roundOffsetSteps(steps));
    if (!code) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorSelfCalConstsInvalid, [&](qxerr::ElaborationBuilder& builder) {
                builder.addComment("offset null code out of range").addUsageDouble("kUsageTypeValue", steps);
            });
    }
    return *code;
}

// The offset is additive: each fine step's offset relative to fine step 0, plus the offset of the medium
// setting at fine step 0 (for medium 0, fine step 0's own). gain converts the low-gain measurements
// to the path being built.
BlockNullCodes computeNullCodes(const OffsetMeasurements& voltages, const OffsetMeasurements& slopes,
                                double gain) {
    std::array<double, kFineStepCount> fine{};
    for (std::size_t k = 0; k < kFineStepCount; ++k) {
        fine[k] = -static_cast<double>(voltages.fineAttenuationMeasurements[k]) /
                  (static_cast<double>(slopes.fineAttenuationMeasurements[k]) * gain);
    }
    std::array<double, kMediumSettingCount> medium{fine[0]};
    for (std::size_t j = 1; j < kMediumSettingCount; ++j) {
        medium[j] = -static_cast<double>(voltages.midAttenuationMeasurements[j - 1]) /
                    (static_cast<double>(slopes.midAttenuationMeasurements[j - 1]) * gain);
    }
    for (double& offset : fine)
        offset -= medium[0];
    BlockNullCodes codes{};
    for (std::size_t j = 0; j < kMediumSettingCount; ++j)
        for (std::size_t k = 0; k < kFineStepCount; ++k)
            codes[kFineStepCount * j + k] = nullCodeOf(fine[k] + medium[j]);
    return codes;
}

// On a failure the table keeps its slopes, with every null code 0.
void buildOffsetTable(OffsetTable& table, const OffsetMeasurements& voltages,
                      const OffsetMeasurements& slopes, double gain) {
    table.assign(kAttenuationCodeCount, OffsetTableEntry{});
    fillSlopes(table, slopes);
    const BlockNullCodes codes = computeNullCodes(voltages, slopes, gain);
    for (std::size_t code = 0; code < table.size(); ++code)
        table[code].nullCode = codes[code % kCodesPerCoarseBlock];
}

}  // namespace

void ChannelOffsetMeasurements::computeOffsetTables(double highGainDB) {
    const bool hasHighGainVoltages = !isEmpty(highGainMidCodeVoltages);
    // A NaN gain counts as a high-gain path that needs its own voltages.
    const bool needsHighGainVoltages = !(highGainDB == 0.0);
    if (isEmpty(lowGainSlopes) || isEmpty(lowGainMidCodeVoltages) ||
        (needsHighGainVoltages && !hasHighGainVoltages))
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSelfCalConstsInvalid);
    if (!hasDerivationShape(lowGainSlopes) || !hasDerivationShape(lowGainMidCodeVoltages) ||
        (hasHighGainVoltages && !hasDerivationShape(highGainMidCodeVoltages))) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSelfCalConstsInvalid,
                          [](qxerr::ElaborationBuilder& builder) {
                              builder.addComment("offset measurements need 16 fine and 4 mid values");
                          });
    }
    buildOffsetTable(lowGainOffsetTable, lowGainMidCodeVoltages, lowGainSlopes, 1.0);
    // Without high-gain voltages a table left from earlier ones would hand out stale null codes.
    if (hasHighGainVoltages)
        buildOffsetTable(highGainOffsetTable, highGainMidCodeVoltages, lowGainSlopes,
                         std::pow(10.0, highGainDB / 20.0));
    else
        highGainOffsetTable.clear();
}

const OffsetTable& ChannelOffsetMeasurements::getOffsetTable(bool highGain) const {
    return highGain ? highGainOffsetTable : lowGainOffsetTable;
}

}  // namespace qxvelmarcaldata
