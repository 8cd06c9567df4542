// The derived-data rebuild and queries of the calibration store (VelmarCalData.h), and its calculator
// entry points.

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataErrors.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"
#include "qxVelmarCalData/settings/GainAndOffsetSettingsCalculator.h"

namespace qxvelmarcaldata {
namespace {

// Starting value for the worst-case search. Flatness maxima never fall below 0.0, so the first
// record examined replaces it.
constexpr double kNoWorstCaseYet = -1000.0;

// Bounds-checked lookup shared by the three record accessors below. The result refers into the
// vector, and source decides which calibration constants are reported as invalid when the channel
// does not exist.
template <typename Record>
const Record& recordOf(const std::vector<Record>& records, std::uint32_t channel, CalConstants source) {
    if (channel >= records.size())
        throwInvalidCalConstants(source);
    return records[channel];
}

}  // namespace

// Brings the derived tables of all channels up to date, at no cost when nothing is stale. The
// queries below call it before they read a table, so callers need not trigger it themselves.
void VelmarCalData::rebuildDerivedData() {
    if (!derivedDataStale)
        return;
    std::vector<ChannelAttenuation>& attenuations = selfCalData.dcCalInfo.residualGains;
    std::vector<ChannelOffsetMeasurements>& offsets = selfCalData.dcCalInfo.channelOffsetMeasurements;
    std::vector<FlatnessCorrectionCoefficients>& flatness =
        externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients;
    // A board without flatness calibration gets neutral flatness data.
    if (flatness.empty())
        flatness.resize(attenuations.size());
    // The loop indexes all three lists with one channel number, so their lengths must agree. With
    // 2 attenuation records, an empty flatness list has just grown to 2 and passes, while a list
    // of 1 is refused.
    if (attenuations.size() != offsets.size() || attenuations.size() != flatness.size())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSelfCalConstsInvalid);
    for (std::size_t channel = 0; channel < attenuations.size(); ++channel) {
        attenuations[channel].computeAttenuationTables();
        // The high-gain path's gain comes from the attenuation record of the same channel, which
        // is why the two lists must run in parallel.
        offsets[channel].computeOffsetTables(attenuations[channel].highGainDB);
        flatness[channel].computeFlatnessData();
    }
    // Cleared only after every channel has succeeded. If channel 1 throws, channel 0 is already
    // rebuilt but the flag stays set, so the next query starts again from the first channel.
    derivedDataStale = false;
}

const ChannelAttenuation& VelmarCalData::attenuationRecordOf(std::uint32_t channel) const {
    return recordOf(getChannelAttenuations(), channel, CalConstants::selfCal);
}

const ChannelOffsetMeasurements& VelmarCalData::offsetRecordOf(std::uint32_t channel) const {
    return recordOf(getChannelOffsetMeasurements(), channel, CalConstants::selfCal);
}

const FlatnessCorrectionCoefficients& VelmarCalData::flatnessRecordOf(std::uint32_t channel) const {
    return recordOf(getChannelFlatnessCorrectionCoefficients(), channel, CalConstants::externalCal);
}

// The rebuild comes before the channel check, so inconsistent calibration data is reported ahead
// of a bad channel number.
double VelmarCalData::getChannelVoltageRange(std::uint32_t channel, bool useLowGainRange) {
    rebuildDerivedData();
    const ChannelAttenuation& record = attenuationRecordOf(channel);
    return useLowGainRange ? record.voltageRangeLowGain : record.voltageRangeSineMode;
}

// The returned reference points into the store. A later rebuild assigns the table anew, so do not
// keep references to its entries across one.
const AttenuationTable& VelmarCalData::getAttenuationTable(std::uint32_t channel, bool highGain) {
    rebuildDerivedData();
    return attenuationRecordOf(channel).getAttenuationTable(highGain);
}

const OffsetTable& VelmarCalData::getOffsetTable(std::uint32_t channel, bool highGain) {
    rebuildDerivedData();
    return offsetRecordOf(channel).getOffsetTable(highGain);
}

// Going through getOffsetTable ensures that the rebuild and the channel check are done before the
// code indexes the table.
std::uint16_t VelmarCalData::getOffsetMeasurement(std::uint32_t channel, bool highGain,
                                                  std::uint64_t attenuationCode) {
    return getOffsetTable(channel, highGain).at(attenuationCode).nullCode;
}

void VelmarCalData::getFlatnessMaxima(std::uint32_t channel, bool highGain, std::vector<double>& maxima) {
    // Called only for its check: an unknown channel is refused against the records as they stand,
    // before any rebuild is started.
    flatnessRecordOf(channel);
    rebuildDerivedData();
    // Copies the list, one maximum per attenuation code, so the caller's vector is unaffected by
    // later rebuilds.
    maxima = flatnessRecordOf(channel).getMaxima(highGain);
}

double VelmarCalData::evaluateFlatnessCorrection(std::uint32_t channel, bool highGain,
                                                 std::uint64_t attenuationCode, double frequencyHz) {
    rebuildDerivedData();
    const std::vector<FlatnessPolynomial>& polynomials = flatnessRecordOf(channel).getPolynomials(highGain);
    // The subscript below is unchecked, so the table size and the code must be verified first.
    requireCodeInTable(polynomials.size(), attenuationCode, CalConstants::externalCal);
    // The polynomials take megahertz: 10,000,000 Hz is evaluated at x = 10.
    return evaluateFlatnessPolynomial(polynomials[attenuationCode], frequencyHz / kHertzPerMegahertz);
}

// Largest flatness correction in dB at attenuation code 0, over all channels and both gain paths.
// Low and high maxima of 0.2 and 0.5 on one channel and 0.3 and 0.1 on another give 0.5.
double VelmarCalData::getWorstCaseFullScaleACAttenuation() {
    const VelmarCalData& store = *this;
    // A store without channels answers 0.0 here, without a rebuild, so the negative starting value
    // cannot be returned for it.
    if (store.getChannelAttenuations().empty())
        return 0.0;
    rebuildDerivedData();
    double worst = kNoWorstCaseYet;
    for (const FlatnessCorrectionCoefficients& record : store.getChannelFlatnessCorrectionCoefficients())
        worst = std::max({worst, record.lowGainMaxima.at(0), record.highGainMaxima.at(0)});
    return worst;
}

void VelmarCalData::calculateGainAndOffsetSettings(
    std::uint32_t channel, bool highGain, bool allowCoarseWithHighGain, bool useLowGainRange,
    const std::vector<double>& frequencies, double amplitude, double offset, double digitalGainScale,
    double outputScale, bool respectVoltageLimits, qxvelmarkbdtypes::AfeGainSettings& configuration,
    std::uint16_t& offsetDacCode,
    std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings>& digitalCorrections,
    std::vector<double>& coercedAmplitudes, std::vector<double>& coercedOffsets,
    const LevelRefusals& refusals) {
    // The calculator is a temporary bound to this store and lives for this one call. Its results
    // come back through the reference parameters.
    GainAndOffsetSettingsCalculator(*this, refusals)
        .calculateGainAndOffsetSettings(channel, highGain, allowCoarseWithHighGain, useLowGainRange,
                                        frequencies, amplitude, offset, digitalGainScale, outputScale,
                                        respectVoltageLimits, configuration, offsetDacCode,
                                        digitalCorrections, coercedAmplitudes, coercedOffsets);
}

void VelmarCalData::chooseGainPath(std::uint32_t channel, bool forceHighGain, bool useLowGainRange,
                                   bool respectVoltageLimits, bool& usingHighGainPath, double amplitude,
                                   double factor) {
    // No refusals are passed here, unlike in calculateGainAndOffsetSettings. The chosen path is
    // returned in usingHighGainPath.
    GainAndOffsetSettingsCalculator(*this).chooseGainPath(
        channel, forceHighGain, useLowGainRange, respectVoltageLimits, usingHighGainPath, amplitude, factor);
}

void VelmarCalData::getVoltageRange(std::uint32_t channel, bool sineMode,
                                    const qxvelmarkbdtypes::AfeGainSettings& configuration, bool highGain,
                                    double& minVpp, double& maxVpp) {
    GainAndOffsetSettingsCalculator(*this).getVoltageRange(channel, sineMode, configuration, highGain, minVpp,
                                                           maxVpp);
}

}  // namespace qxvelmarcaldata
