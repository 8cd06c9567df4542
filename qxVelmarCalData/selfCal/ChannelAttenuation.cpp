// The derived attenuation tables of a channel's attenuation record (selfCal/ChannelAttenuation.h).

#include "qxVelmarCalData/selfCal/ChannelAttenuation.h"

#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataErrors.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"

namespace qxvelmarcaldata {
namespace {

constexpr double kLowGainVoltageLimit = 5.5;
constexpr double kHighGainVoltageLimit = 24.0;

bool hasTableShape(const ChannelAttenuation& record) {
    return record.fineAttenuationDB.size() == kFineStepCount &&
           record.midAttenuationDB.size() == kMidStepCount &&
           record.lowGainCoarseAttenuationDB.size() == kCoarseStepCount &&
           record.highGainCoarseAttenuationDB.size() == kCoarseStepCount;
}

// Sums are formed in double from the single-precision calibration values.
void appendShifted(AttenuationTable& table, double shiftDB, const AttenuationTable& entries) {
    for (const AttenuationTableEntry& entry : entries)
        table.push_back({shiftDB + entry.attenuationDB, true});
}

// Codes 0..79: the fine steps alone, then each mid value with every fine step.
AttenuationTable uncoarsedEntries(const ChannelAttenuation& record) {
    AttenuationTable fine;
    for (float value : record.fineAttenuationDB)
        fine.push_back({value, true});
    AttenuationTable uncoarsed = fine;
    for (float mid : record.midAttenuationDB)
        appendShifted(uncoarsed, mid, fine);
    return uncoarsed;
}

AttenuationTable withCoarseBlocks(AttenuationTable table, const std::vector<float>& coarseDB,
                                  const AttenuationTable& uncoarsed) {
    for (float coarse : coarseDB)
        appendShifted(table, coarse, uncoarsed);
    return table;
}

// The codes of the leading entries whose full-scale voltage exceeds the limit may still be used
// without coarse attenuation, but in every coarse block the codes of the same fine and medium setting
// are barred.
void applyVoltageLimits(AttenuationTable& table, double fullScaleVolts, double limitVolts) {
    std::size_t exceeding = 0;
    while (exceeding < kCodesPerCoarseBlock &&
           fullScaleVolts * std::pow(10.0, table[exceeding].attenuationDB / 20.0) > limitVolts)
        ++exceeding;
    for (std::size_t block = kCodesPerCoarseBlock; block < table.size(); block += kCodesPerCoarseBlock)
        for (std::size_t i = 0; i < exceeding; ++i)
            table[block + i].valid = false;
}

}  // namespace

void ChannelAttenuation::computeAttenuationTables() {
    if (!hasTableShape(*this))
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSelfCalConstsInvalid);
    const AttenuationTable uncoarsed = uncoarsedEntries(*this);
    AttenuationTable highGainFirstBlock;
    appendShifted(highGainFirstBlock, highGainDB, uncoarsed);
    // The high-gain coarse values already include the path's gain.
    lowGainAttenuationTable = withCoarseBlocks(uncoarsed, lowGainCoarseAttenuationDB, uncoarsed);
    highGainAttenuationTable = withCoarseBlocks(highGainFirstBlock, highGainCoarseAttenuationDB, uncoarsed);
    applyVoltageLimits(lowGainAttenuationTable, voltageRangeLowGain, kLowGainVoltageLimit);
    applyVoltageLimits(highGainAttenuationTable, voltageRangeLowGain, kHighGainVoltageLimit);
}

const AttenuationTable& ChannelAttenuation::getAttenuationTable(bool highGain) const {
    return highGain ? highGainAttenuationTable : lowGainAttenuationTable;
}

}  // namespace qxvelmarcaldata
