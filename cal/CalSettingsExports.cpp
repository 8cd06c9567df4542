// Calibrated settings: the board's calibration store turned into a channel's analog and digital settings,
// and the values derived from the store.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "cal/CalExportCall.h"
#include "cal/CalValueChecks.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/identity/Export.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"
#include "qxVelmarCalData/settings/GainSettingsMap.h"

namespace qxVelmarQXFgenPlugin::calSettings {
namespace {

using calExport::onSession;
using calExport::requirePointer;
using qxvelmarcaldata::VelmarCalData;

// The numbers by which the board names its two gain paths. They are written to the front end,
// compared with what is read back from it, and expected from callers that pass a gainPath.
constexpr std::uint32_t kLowGainPath = 1;
constexpr std::uint32_t kHighGainPath = 2;
constexpr std::int16_t kDigitalCorrectionUnity = 0x4000;

// The limits of the load's share of the open-circuit voltage that a range query accepts.
constexpr double kLowestImpedanceFactor = 0.5;
constexpr double kHighestImpedanceFactor = 1.0;

// Stricter than requireImpedanceFactor: 0.3 is refused here but accepted there. NaN is tested on
// its own and not left to the comparison.
void requireRangeImpedanceFactor(double impedanceFactor) {
    if (std::isnan(impedanceFactor) || compareDoubles(impedanceFactor, kLowestImpedanceFactor) < 0 ||
        compareDoubles(impedanceFactor, kHighestImpedanceFactor) > 0)
        calChecks::throwOutOfRange("impedanceFactor", kLowestImpedanceFactor, kHighestImpedanceFactor,
                                   impedanceFactor);
}

// The attenuations the calibration store has a code for: coarse 0 to 4 (0 and 1 both without coarse
// attenuation), medium 0 to 4 and a fine attenuation of (10 x fineAttenX1 + fineAttenX0p1) tenths of a
// decibel within the store's fine steps of 0.2 dB.
constexpr std::int64_t kLastCoarseAttenuation = 4;
constexpr std::int64_t kLastMediumAttenuation = 4;
// Each fine step of 0.2 dB covers two tenths. If the store had 10 steps, the tenths would run from
// 0 to 19 and this would be 19.
constexpr std::int64_t kLastFineTenths = 2 * static_cast<std::int64_t>(qxvelmarcaldata::kFineStepCount) - 1;

void requireMappedAttenuation(std::int32_t coarseAtten, std::int32_t mediumAtten, std::uint8_t fineAttenX1,
                              std::uint8_t fineAttenX0p1) {
    calChecks::requireWithin("coarseAtten", coarseAtten, 0, kLastCoarseAttenuation);
    calChecks::requireWithin("mediumAtten", mediumAtten, 0, kLastMediumAttenuation);
    // Has to precede the check of the tenths, whose upper bound would otherwise become negative
    // for a large fineAttenX1.
    calChecks::requireWithin("fineAttenX1", fineAttenX1, 0, kLastFineTenths / 10);
    // The bound depends on the whole decibels. With a last value of 19, fineAttenX1 = 1 leaves 0
    // to 9 for the tenths and fineAttenX1 = 0 leaves 0 to 19, so 0 and 15 together pass as 1.5 dB.
    calChecks::requireWithin("fineAttenX0p1", fineAttenX0p1, 0, kLastFineTenths - 10 * fineAttenX1);
}

// The load's share of the open-circuit voltage: above 0, at most all of it.
void requireImpedanceFactor(double impedanceFactor) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well. 0
    // is refused and 1.0 accepted.
    if (!(impedanceFactor > 0.0 && impedanceFactor <= kHighestImpedanceFactor))
        calChecks::throwOutOfRange("impedanceFactor", 0.0, kHighestImpedanceFactor, impedanceFactor);
}

// Levels the calibrated board cannot produce are the caller's, named with what the board reaches.
constexpr qxvelmarcaldata::LevelRefusals kCallersLevelRefusals{
    [](double highest, double requested) {
        calChecks::throwOutOfRange("requestedVpp", 0.0, highest, requested);
    },
    [](double lowest, double highest, double requested) {
        calChecks::throwOutOfRange("requestedOffset", lowest, highest, requested);
    },
};

// What the gain-and-offset calculation produces for one channel at one frequency.
struct CalibratedSetting {
    // The path for which the gain, offset and correction below were calculated; they belong
    // together and are written to the board together.
    bool highGainPath = false;
    qxvelmarkbdtypes::AfeGainSettings gain{};
    std::uint16_t offsetDacCode = 0;
    qxvelmarkbdtypes::DigitalCorrectionSettings correction{};
    // The two coerced levels go back to the caller and are not written to the board.
    double coercedVpp = 0.0;
    double coercedOffset = 0.0;
};

// Filled by field name, since several flags or several doubles in a row could be swapped unnoticed
// in a positional call.
struct CalibrationRequest {
    bool forceHighGainPath;
    bool sineMode;
    bool useGenerationRules;
    double requestedVpp;
    double requestedOffset;
    double impedanceFactor;
    double frequency;
};

// The calculator takes "use the low-gain range", which is the negation of sine mode.
CalibratedSetting calculateSetting(VelmarCalData& store, std::uint32_t channel, const CalibrationRequest& r,
                                   bool& usingHighGainPath) {
    CalibratedSetting setting;
    // The path has to be chosen first because the calculation below takes it as an input. The
    // choice goes directly into the caller's variable, so that variable may already have changed
    // when the calculation then fails.
    store.chooseGainPath(channel, r.forceHighGainPath, !r.sineMode, r.useGenerationRules, usingHighGainPath,
                         r.requestedVpp, r.impedanceFactor);
    setting.highGainPath = usingHighGainPath;
    // The calculation answers one entry for each frequency in its list. The request holds a single
    // frequency, so entry 0 is the whole result.
    std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings> corrections;
    std::vector<double> coercedVpps;
    std::vector<double> coercedOffsets;
    // A level the board cannot reach leaves this call as an exception from kCallersLevelRefusals,
    // before writeSetting has touched the board.
    store.calculateGainAndOffsetSettings(
        channel, setting.highGainPath, r.forceHighGainPath, !r.sineMode, {r.frequency}, r.requestedVpp,
        r.requestedOffset, 1.0, r.impedanceFactor, r.useGenerationRules, setting.gain, setting.offsetDacCode,
        corrections, coercedVpps, coercedOffsets, kCallersLevelRefusals);
    // The checked access turns an unexpectedly empty result into an exception instead of a read
    // past the end.
    setting.correction = corrections.at(0);
    setting.coercedVpp = coercedVpps.at(0);
    setting.coercedOffset = coercedOffsets.at(0);
    return setting;
}

// The reference-clock and voltage-reference DACs first: the stored values the calibration was made with.
void writeSetting(VelmarHardware& board, std::uint32_t channel, const CalibratedSetting& setting,
                  bool sineMode) {
    VelmarCalData& store = board.getCalibrationStore();
    // Both stored values are read before the first write, so a failure to read them leaves the
    // board unchanged.
    const std::uint16_t freqDacValue = store.getFreqDacValue();
    const std::uint16_t gainDacValue = store.getGainDacValue();
    board.updateDriverMethod22(freqDacValue);
    board.updateDriverMethod1F(gainDacValue);
    // From here on the writes concern this channel only. A failure part way leaves the earlier
    // writes in place; nothing is rolled back.
    board.setAnalogFrontEnd(channel, setting.highGainPath ? kHighGainPath : kLowGainPath, setting.gain);
    board.updateDriverMethod1B_3(channel, setting.offsetDacCode);
    board.updateDriverMethod2B(channel, setting.correction);
    // The same negation of sine mode that calculateSetting hands to the store, so the board and
    // the calculation agree on the range.
    board.updateDriverMethod1B_2(channel, !sineMode);
}

}  // namespace

// Sets only the digital correction of one channel; the analog path, the offset DAC and the
// calibration store are not written.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteDigitalCorrectionSettings(uint64_t session,
                                                                        const char* channelName, double gain,
                                                                        double offset,
                                                                        qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(channelName, "channelName"); },
        [&](VelmarCalSession& s) {
            const std::shared_ptr<VelmarHardware> board = s.getHardware();
            qxvelmarkbdtypes::DigitalCorrectionSettings correction{};
            // The gain field starts at unity, not at the 0 of the empty structure, before
            // computeDigitalCorrection works on it.
            correction.gain = kDigitalCorrectionUnity;
            board->computeDigitalCorrection(correction, gain, offset);
            // The channel name is resolved before the call is made, so an unknown name fails
            // without a write.
            board->updateDriverMethod2B(s.channelIndex(channelName), correction);
        });
}

// Calculates the complete setting from the store, reports the levels really reached and only then
// writes to the board. The arguments are checked before the session is looked up, so a bad value
// is reported ahead of a bad handle.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteCalibratedGainOffset(
    uint64_t session, const char* channelName, bool forceHighGainPath, bool sineMode, bool useGenerationRules,
    bool* usingHighGainPath, double requestedVpp, double requestedOffset, double impedanceFactor,
    double frequency, double* coercedVpp, double* coercedOffset, qxVelmarCal_Status* status) {
    const CalibrationRequest request{.forceHighGainPath = forceHighGainPath,
                                     .sineMode = sineMode,
                                     .useGenerationRules = useGenerationRules,
                                     .requestedVpp = requestedVpp,
                                     .requestedOffset = requestedOffset,
                                     .impedanceFactor = impedanceFactor,
                                     .frequency = frequency};
    return onSession(
        session, status,
        [&] {
            requirePointer(channelName, "channelName");
            requirePointer(usingHighGainPath, "usingHighGainPath");
            requirePointer(coercedVpp, "coercedVpp");
            requirePointer(coercedOffset, "coercedOffset");
            // The calculation would otherwise carry a NaN or an infinite level into the board's settings.
            calChecks::requirePositive("requestedVpp", requestedVpp);
            // The offset may be negative or zero, so it only has to be finite, whereas the
            // peak-to-peak level must be positive.
            calChecks::requireFinite("requestedOffset", requestedOffset);
            requireImpedanceFactor(impedanceFactor);
            calChecks::requireFinite("frequency", frequency);
        },
        [&](VelmarCalSession& s) {
            // Resolved first, so an unknown channel name leaves all three outputs as they were.
            const std::uint32_t channel = s.channelIndex(channelName);
            const std::shared_ptr<VelmarHardware> board = s.getHardware();
            const CalibratedSetting setting =
                calculateSetting(board->getCalibrationStore(), channel, request, *usingHighGainPath);
            *coercedVpp = setting.coercedVpp;
            *coercedOffset = setting.coercedOffset;
            // Comes after the coerced levels are stored: if a write to the board fails, the caller
            // still holds the calculated levels next to the error code.
            writeSetting(*board, channel, setting, sineMode);
        });
}

// Answers the range for the gain settings the channel has at the moment, not the widest range the
// board could reach. The answer can therefore change after qxVelmarCal_WriteCalibratedGainOffset.
extern "C" QX_EXPORT int32_t qxVelmarCal_GetVoltageRange(uint64_t session, const char* channelName,
                                                         bool sineMode, double impedanceFactor,
                                                         double* minVpp, double* maxVpp,
                                                         qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(channelName, "channelName");
            requirePointer(minVpp, "minVpp");
            requirePointer(maxVpp, "maxVpp");
            requireRangeImpedanceFactor(impedanceFactor);
        },
        [&](VelmarCalSession& s) {
            const std::shared_ptr<VelmarHardware> board = s.getHardware();
            VelmarCalData& store = board->getCalibrationStore();
            const std::uint32_t channel = s.channelIndex(channelName);
            AnalogFrontEndRecord frontEnd;
            // Supplies both the gain settings and the path for the query below, so the two come
            // from the same reading.
            board->readAnalogFrontEnd(channel, frontEnd);
            // Local results keep the caller's variables untouched when the store fails. They are
            // then scaled by the load's share: a maximum of 12 V with a factor of 0.5 is reported
            // as 6 V.
            double minimum = 0.0;
            double maximum = 0.0;
            store.getVoltageRange(channel, sineMode, frontEnd.gainSettings,
                                  frontEnd.gainPath == kHighGainPath, minimum, maximum);
            *minVpp = minimum * impedanceFactor;
            *maxVpp = maximum * impedanceFactor;
        });
}

extern "C" QX_EXPORT int32_t qxVelmarCal_GetNumberOfChannels(uint64_t session, uint32_t* numberOfChannels,
                                                             qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(numberOfChannels, "numberOfChannels"); },
        [&](VelmarCalSession& s) {
            *numberOfChannels = static_cast<std::uint32_t>(s.getHardware()->getBoardChannelCount());
        });
}

// The board's store is shared with every user of the board object: the query builds its derived tables
// in a private copy and leaves the store as it was.
extern "C" QX_EXPORT int32_t qxVelmarCal_GetConfigurationOffsetNullCode(
    uint64_t session, const char* channelName, int32_t gainPath, int32_t coarseAtten, int32_t mediumAtten,
    uint8_t fineAttenX1, uint8_t fineAttenX0p1, uint32_t* offsetDacNullCode, qxVelmarCal_Status* status) {
    // A gainPath of 2 selects the high-gain measurement and any other value the low-gain one. The
    // attenuations are checked before the session is looked up, because the store has codes only
    // for the mapped ones.
    return onSession(
        session, status,
        [&] {
            requirePointer(channelName, "channelName");
            requirePointer(offsetDacNullCode, "offsetDacNullCode");
            requireMappedAttenuation(coarseAtten, mediumAtten, fineAttenX1, fineAttenX0p1);
        },
        [&](VelmarCalSession& s) {
            VelmarCalData copy(s.getHardware()->getCalibrationStore());
            qxvelmarkbdtypes::AfeGainSettings attenuation{};
            // The conversion to unsigned keeps the value, since requireMappedAttenuation has
            // already refused negative attenuations.
            attenuation.coarse = static_cast<std::uint32_t>(coarseAtten);
            attenuation.medium = static_cast<std::uint32_t>(mediumAtten);
            attenuation.fineX1 = fineAttenX1;
            attenuation.fineX0p1 = fineAttenX0p1;
            // Folds the four attenuation parts into the one code under which the store keeps its
            // offset measurements.
            const std::uint64_t code = qxvelmarcaldata::GainSettingsMap::getAttenuationCode(attenuation);
            const std::uint32_t channel = s.channelIndex(channelName);
            *offsetDacNullCode = copy.getOffsetMeasurement(channel, gainPath == kHighGainPath, code);
        });
}

// Returns the stored value that writeSetting sends to the board, not a reading of the DAC itself.
extern "C" QX_EXPORT int32_t qxVelmarCal_CalDataGetGainDacCode(uint64_t session, uint32_t* gainDacCode,
                                                               qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(gainDacCode, "gainDacCode"); },
        [&](VelmarCalSession& s) {
            *gainDacCode = s.getHardware()->getCalibrationStore().getGainDacValue();
        });
}

// Takes no channel: the store gives one figure, passed on unscaled.
extern "C" QX_EXPORT int32_t qxVelmarCal_GetWorstCaseFullScaleACAttenuation(
    uint64_t session, double* worstCaseFullScaleACAttenuation, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] { requirePointer(worstCaseFullScaleACAttenuation, "worstCaseFullScaleACAttenuation"); },
        [&](VelmarCalSession& s) {
            *worstCaseFullScaleACAttenuation =
                s.getHardware()->getCalibrationStore().getWorstCaseFullScaleACAttenuation();
        });
}

}  // namespace qxVelmarQXFgenPlugin::calSettings
