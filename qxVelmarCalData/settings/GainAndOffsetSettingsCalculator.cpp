/*
 * Splits a wanted level between the attenuators, a digital gain and the offset DAC. The amplitude
 * becomes a gain in dB relative to full scale, the search picks an attenuation code at or above
 * it, and the digital gain of each frequency takes up the rest. The code has to be chosen first,
 * because both the volts per DAC step and the flatness correction depend on it. In sine mode the
 * flatness maxima lower what each code may promise. Unreachable levels go to the refusals object,
 * and a throw behind each of those calls stops the calculation if it returns.
 */
#include "qxVelmarCalData/settings/GainAndOffsetSettingsCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataErrors.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"
#include "qxVelmarCalData/selfCal/OffsetDacCode.h"
#include "qxVelmarCalData/settings/GainSettingsMap.h"

namespace qxvelmarcaldata {
namespace {

constexpr double kTolerance = 1e-6;
constexpr double kLowGainAmplitudeLimit = 5.5;
constexpr std::uint64_t kLastAttenuationCode = kAttenuationCodeCount - 1;
// The digital gain has 14 fraction bits and covers -2.0 up to but excluding 2.0.
constexpr double kDigitalGainOne = 16384.0;
constexpr double kDigitalGainLimit = 2.0;

double fromDecibels(double dB) {
    return std::pow(10.0, dB / 20.0);
}

// The derived tables are indexed by attenuation code only when complete.
template <typename Table>
const Table& requireComplete(const Table& table, CalConstants source) {
    requireCodeInTable(table.size(), 0, source);
    return table;
}

// Also the default answer to an amplitude out of reach, through kInternalLevelRefusals.
[[noreturn]] void throwDigitalGainAboveOne() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSelfCalConstsInvalid, [](qxerr::ElaborationBuilder& builder) {
        builder.addComment("bad cal constants resulting in bad digitalCorrectionGain");
    });
}

[[noreturn]] void throwOffsetOutOfRange(double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& builder) {
        builder.addComment("offset DAC code out of range").addUsageDouble("kUsageTypeValue", requested);
    });
}

// These refusals drop the reachable limits they are given and raise the driver errors; only the
// requested offset is kept in the error.
constexpr LevelRefusals kInternalLevelRefusals{
    [](double, double) { throwDigitalGainAboveOne(); },
    [](double, double, double requested) { throwOffsetOutOfRange(requested); },
};

// A gain outside the range, or NaN, becomes code 0, so the cast cannot overflow. Other gains are
// truncated toward zero: 0.7 x 16384 = 11468.8 gives 11468.
std::int16_t digitalGainCode(double gain) {
    if (!(gain >= -kDigitalGainLimit && gain < kDigitalGainLimit))
        return 0;
    return static_cast<std::int16_t>(gain * kDigitalGainOne);
}

// Empties every output vector and makes room for one element per frequency.
template <typename... Vectors>
void clearForFrequencies(std::size_t frequencyCount, Vectors&... outputs) {
    ((outputs.clear(), outputs.reserve(frequencyCount)), ...);
}

}  // namespace

// The calculator keeps only a reference to its refusals, so the default has to be an object with
// static lifetime.
const LevelRefusals& internalLevelRefusals() {
    return kInternalLevelRefusals;
}

int GainAndOffsetSettingsCalculator::compareValues(double a, double b) {
    // Settles two zeros and equal infinities first; the relative difference below would be NaN for
    // them or need a division by zero.
    if (a == b)
        return 0;
    const double difference = a == 0.0   ? std::fabs(b)
                              : b == 0.0 ? std::fabs(a)
                                         : std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
    // 5.5 against 5.500001 differs by about 1.8e-7 and counts as equal. A NaN difference fails
    // this test, and the ordering below then gives 1.
    if (difference < kTolerance)
        return 0;
    return a < b ? -1 : 1;
}

void GainAndOffsetSettingsCalculator::chooseGainPath(std::uint32_t channel, bool forceHighGain,
                                                     bool useLowGainRange, bool respectVoltageLimits,
                                                     bool& usingHighGainPath, double amplitude,
                                                     double factor) {
    // Read even when the path is forced: a channel without attenuation record still fails.
    const double range = store_.getChannelVoltageRange(channel, useLowGainRange);
    const double limit = (respectVoltageLimits ? kLowGainAmplitudeLimit : range) * factor;
    // NaN is sorted out before the comparison, since compareValues would return 1 for it and
    // select the high-gain path. An amplitude equal to the limit within the tolerance stays on the
    // low-gain path.
    if (forceHighGain)
        usingHighGainPath = true;
    else if (std::isnan(amplitude) || std::isnan(limit))
        usingHighGainPath = false;
    else
        usingHighGainPath = compareValues(amplitude, limit) == 1;
}

void GainAndOffsetSettingsCalculator::getVoltageRange(std::uint32_t channel, bool sineMode,
                                                      const qxvelmarkbdtypes::AfeGainSettings& configuration,
                                                      bool highGain, double& minVpp, double& maxVpp) {
    // The store's flag asks for the low-gain range, hence the negated sine mode.
    const double range = store_.getChannelVoltageRange(channel, !sineMode);
    const AttenuationTable& table = attenuationTable(channel, highGain);
    const std::uint64_t code = GainSettingsMap::getAttenuationCode(configuration);
    // The last code has no more attenuated neighbour to read, so its range starts at 0.
    const bool lastCode = code == kLastAttenuationCode;
    // Table values are gains in dB relative to the channel's range: -6 dB on a 10 V range gives
    // about 5.01 V.
    maxVpp = fromDecibels(table[code].attenuationDB) * range;
    minVpp = lastCode ? 0.0 : fromDecibels(table[code + 1].attenuationDB) * range;
    if (sineMode) {
        // Each bound is lowered by the maximum of the code it came from, the same reduction that
        // findAttenuation applies to its candidates.
        const std::vector<double> maxima = flatnessMaxima(channel, highGain);
        maxVpp *= fromDecibels(-maxima[code]);
        if (!lastCode)
            minVpp *= fromDecibels(-maxima[code + 1]);
    }
}

void GainAndOffsetSettingsCalculator::calculateGainAndOffsetSettings(
    std::uint32_t channel, bool highGain, bool allowCoarseWithHighGain, bool useLowGainRange,
    const std::vector<double>& frequencies, double amplitude, double offset, double digitalGainScale,
    double outputScale, bool respectVoltageLimits, qxvelmarkbdtypes::AfeGainSettings& configuration,
    std::uint16_t& offsetDacCode,
    std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings>& digitalCorrections,
    std::vector<double>& coercedAmplitudes, std::vector<double>& coercedOffsets) {
    const double fullScale = outputScale * store_.getChannelVoltageRange(channel, useLowGainRange);
    // With a positive full scale of 10 V, an amplitude of 5 V gives about -6.02 dB. An amplitude
    // of 0 gives minus infinity: the search then runs on to the last usable code and the digital
    // gain becomes 0.
    const double wantedDB = 20.0 * std::log10(amplitude / fullScale);
    const bool sineMode = !useLowGainRange;
    const AttenuationChoice choice =
        findAttenuation(channel, highGain, allowCoarseWithHighGain, respectVoltageLimits, sineMode, wantedDB);
    configuration = choice.configuration;
    // The offset does not depend on frequency, so it is computed once and repeated for each
    // element below.
    const OffsetCode offsetCode = computeOffsetCode(channel, highGain, choice.code, offset, outputScale);
    offsetDacCode = offsetCode.code;

    clearForFrequencies(frequencies.size(), digitalCorrections, coercedAmplitudes, coercedOffsets);
    const double actualGain = fromDecibels(choice.actualDB);
    // With no frequencies the three vectors end up empty, while the configuration and the offset
    // code are still set.
    for (double frequency : frequencies) {
        const DigitalCorrectionGain correction = computeDigitalCorrectionGain(
            channel, highGain, sineMode, choice.code, frequency, wantedDB, choice.actualDB, amplitude);
        qxvelmarkbdtypes::DigitalCorrectionSettings settings{};
        settings.gain = digitalGainCode(digitalGainScale * correction.gain);
        // The coerced amplitude is built from the truncated gain code, so it tells what the
        // setting really produces. With full scale 10 V, 5 V wanted, a -6 dB code and both scales
        // and the flatness factor at 1, the gain 0.99763 becomes code 16345 and the result is
        // about 4.99994 V.
        const double gainProduced = settings.gain / kDigitalGainOne;
        digitalCorrections.push_back(settings);
        coercedAmplitudes.push_back(gainProduced * fullScale * actualGain * correction.flatnessFactor);
        coercedOffsets.push_back(offsetCode.offsetProduced * outputScale);
    }
}

GainAndOffsetSettingsCalculator::AttenuationChoice GainAndOffsetSettingsCalculator::findAttenuation(
    std::uint32_t channel, bool highGain, bool allowCoarseWithHighGain, bool respectVoltageLimits,
    bool sineMode, double wantedDB) {
    const AttenuationTable& table = attenuationTable(channel, highGain);
    // Works on a copy, because the codes are cut and the gains lowered below while the store's
    // table must keep its values.
    AttenuationTable candidates = table;
    if (highGain && !allowCoarseWithHighGain)
        restrictToUncoarsedCodes(candidates);
    // For example, a -6 dB code with a maximum of 0.5 dB counts as -6.5 dB. A wanted -6.4 dB then
    // rejects it, as a full boost would leave the digital stage +0.1 dB to add.
    if (sineMode) {
        // Keep the headroom that the largest flatness boost of each code needs.
        const std::vector<double> maxima = flatnessMaxima(channel, highGain);
        for (std::size_t code = 0; code < candidates.size(); ++code)
            candidates[code].attenuationDB -= maxima[code];
    }
    const std::uint64_t code = findAttenuationIndex(candidates, respectVoltageLimits, wantedDB);
    // The gain comes from the unreduced table, since the flatness correction is added separately
    // for each frequency.
    return {code, GainSettingsMap::getAttenuationConfiguration(code), table[code].attenuationDB};
}

// With tables that fall with the code, the most attenuated usable code whose gain is still at or above
// the wanted gain, so that what remains is a digital attenuation. Code 0 is never tested.
std::size_t GainAndOffsetSettingsCalculator::findAttenuationIndex(const AttenuationTable& candidates,
                                                                  bool respectVoltageLimits,
                                                                  double wantedDB) {
    // Gains 0, -0.2, -0.4 and -0.6 dB with -0.5 dB wanted give index 2, leaving -0.1 dB. Index 0
    // is also the answer when no later code is sufficient; computeDigitalCorrectionGain then
    // detects a level that is too high.
    std::size_t index = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        // An unusable code is passed over without ending the search, so a more attenuated one can
        // still be taken.
        if (respectVoltageLimits && !candidates[i].valid)
            continue;
        if (compareValues(candidates[i].attenuationDB, wantedDB) == -1)
            break;
        index = i;
    }
    return index;
}

// Keeps the codes without coarse attenuation, 0..79; the minimum stops resize from adding entries
// to a shorter table.
void GainAndOffsetSettingsCalculator::restrictToUncoarsedCodes(AttenuationTable& candidates) {
    candidates.resize(std::min(candidates.size(), kCodesPerCoarseBlock));
}

GainAndOffsetSettingsCalculator::DigitalCorrectionGain
GainAndOffsetSettingsCalculator::computeDigitalCorrectionGain(std::uint32_t channel, bool highGain,
                                                              bool applyFlatness, std::uint64_t code,
                                                              double frequency, double wantedDB,
                                                              double actualDB, double amplitude) {
    double flatnessFactor = 1.0;
    double residualDB = wantedDB - actualDB;
    if (applyFlatness) {
        // The correction raises the digital gain, and the inverse factor stands for the loss it
        // makes up, so the two cancel in the coerced amplitude.
        const double correctionDB = store_.evaluateFlatnessCorrection(channel, highGain, code, frequency);
        residualDB = residualDB + correctionDB;
        flatnessFactor = fromDecibels(-correctionDB);
    }
    const double gain = fromDecibels(residualDB);
    // The digital stage may only attenuate: past the least attenuated code, the amplitude is beyond reach.
    if (!std::isnan(gain) && compareValues(gain, 1.0) == 1) {
        // The gain is the ratio by which the request overshoots: 12 V with a gain of 1.2 leaves 10
        // V as the reachable amplitude. At a later code the search had already found enough gain,
        // so the excess is blamed on the constants.
        if (code == 0)
            refusals_.amplitude(amplitude / gain, amplitude);
        throwDigitalGainAboveOne();
    }
    // A NaN gain gets this far and is turned into digital code 0 by digitalGainCode.
    return {flatnessFactor, gain};
}

GainAndOffsetSettingsCalculator::OffsetCode GainAndOffsetSettingsCalculator::computeOffsetCode(
    std::uint32_t channel, bool highGain, std::uint64_t code, double offset, double outputScale) {
    const double wantedOffset = offset / outputScale;
    const OffsetTable& offsets = store_.getOffsetTable(channel, highGain);
    requireCodeInTable(offsets.size(), code, CalConstants::selfCal);
    const OffsetTableEntry& entry = offsets[code];
    // Integer division drops the position within the block: code 200 gives 160.
    const std::uint64_t firstCodeOfCoarseBlock = code / kCodesPerCoarseBlock * kCodesPerCoarseBlock;
    // The slope is stored before the coarse attenuator, so the gain of the block's first code,
    // with medium and fine at 0, scales it.
    const double coarseFactor =
        fromDecibels(attenuationTable(channel, highGain)[firstCodeOfCoarseBlock].attenuationDB);
    // 0.5 V at 0.0001 V per step and a factor of 0.5 is 10000 steps; from null code 32768 that
    // gives DAC code 42768.
    const double steps = wantedOffset / entry.slope / coarseFactor;
    // A zero slope makes the step count infinite or NaN. Rounding is skipped then, so the request
    // is refused as out of range instead of raising Boost.Math's error.
    const double roundedSteps = std::isfinite(steps) ? roundOffsetSteps(steps) : steps;
    const std::optional<std::uint16_t> dacCode =
        std::isfinite(steps) ? offsetDacCodeAt(entry.nullCode, roundedSteps) : std::nullopt;
    if (!dacCode) {
        const double volts = entry.slope * coarseFactor * outputScale;
        // Both rails are converted to volts at the output and then sorted, as a negative slope
        // puts the highest voltage at code 0.
        const double atLowestCode = volts * (0.0 - entry.nullCode);
        const double atHighestCode = volts * (std::numeric_limits<std::uint16_t>::max() - entry.nullCode);
        refusals_.offset(std::min(atLowestCode, atHighestCode), std::max(atLowestCode, atHighestCode),
                         offset);
        throwOffsetOutOfRange(offset);
    }
    // The offset produced follows from the rounded steps and is still without the output scale,
    // which the caller multiplies in.
    return {*dacCode, entry.slope * roundedSteps * coarseFactor};
}

const AttenuationTable& GainAndOffsetSettingsCalculator::attenuationTable(std::uint32_t channel,
                                                                          bool highGain) {
    return requireComplete(store_.getAttenuationTable(channel, highGain), CalConstants::selfCal);
}

std::vector<double> GainAndOffsetSettingsCalculator::flatnessMaxima(std::uint32_t channel, bool highGain) {
    std::vector<double> maxima;
    store_.getFlatnessMaxima(channel, highGain, maxima);
    // Incomplete maxima are reported against the external calibration, unlike the attenuation
    // tables, which belong to the self-calibration.
    requireComplete(maxima, CalConstants::externalCal);
    return maxima;
}

}  // namespace qxvelmarcaldata
