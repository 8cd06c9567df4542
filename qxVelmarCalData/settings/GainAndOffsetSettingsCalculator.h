#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "boardInterface/KernelSettingRecords.h"
#include "qxVelmarCalData/selfCal/AttenuationTableEntry.h"
#include "qxVelmarCalData/settings/LevelRefusals.h"

namespace qxvelmarcaldata {

class VelmarCalData;

// Turns a wanted amplitude (volts peak to peak) and offset (volts) of one channel into the front-end
// setting, the offset DAC code and the per-frequency digital correction gains (14 fraction bits) that
// produce them on the calibrated board, from the store's derived tables. Bound to one store and holding
// nothing else; it is made per call, under the store's exclusion (the queries may rebuild derived data).
//
// Failures: the store's errors for a channel without data; kErrorSelfCalConstsInvalid when a table the
// calculation indexes is incomplete or when the digital stage would have to amplify; kErrorSoftwareFault
// for an attenuation setting out of range. An amplitude above what the least attenuated setting reaches and
// an offset the offset DAC cannot reach are refused through the given refusals.
class GainAndOffsetSettingsCalculator {
public:
    explicit GainAndOffsetSettingsCalculator(VelmarCalData& store,
                                             const LevelRefusals& refusals = internalLevelRefusals())
        : store_(store), refusals_(refusals) {}

    // The high-gain path is needed only when the amplitude exceeds the low-gain limit (5.5 V when
    // respecting voltage limits, else the channel's range) times factor beyond the tolerance.
    void chooseGainPath(std::uint32_t channel, bool forceHighGain, bool useLowGainRange,
                        bool respectVoltageLimits, bool& usingHighGainPath, double amplitude, double factor);

    // The peak-to-peak range one setting covers: from the full scale of the next more attenuated code up
    // to its own, less the headroom the flatness correction needs in sine mode.
    void getVoltageRange(std::uint32_t channel, bool sineMode,
                         const qxvelmarkbdtypes::AfeGainSettings& configuration, bool highGain,
                         double& minVpp, double& maxVpp);

    // The three vectors get one element per frequency, in order. A failure leaves the outputs written so
    // far in place.
    void calculateGainAndOffsetSettings(
        std::uint32_t channel, bool highGain, bool allowCoarseWithHighGain, bool useLowGainRange,
        const std::vector<double>& frequencies, double amplitude, double offset, double digitalGainScale,
        double outputScale, bool respectVoltageLimits, qxvelmarkbdtypes::AfeGainSettings& configuration,
        std::uint16_t& offsetDacCode,
        std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings>& digitalCorrections,
        std::vector<double>& coercedAmplitudes, std::vector<double>& coercedOffsets);

    // Three-way comparison with relative tolerance 1e-6 (against 0, the other value's magnitude); a NaN
    // on either side gives 1.
    static int compareValues(double a, double b);

private:
    struct AttenuationChoice {
        std::uint64_t code;
        qxvelmarkbdtypes::AfeGainSettings configuration;
        double actualDB;
    };
    struct DigitalCorrectionGain {
        double flatnessFactor;
        double gain;
    };
    struct OffsetCode {
        std::uint16_t code;
        double offsetProduced;
    };

    AttenuationChoice findAttenuation(std::uint32_t channel, bool highGain, bool allowCoarseWithHighGain,
                                      bool respectVoltageLimits, bool sineMode, double wantedDB);
    static std::size_t findAttenuationIndex(const AttenuationTable& candidates, bool respectVoltageLimits,
                                            double wantedDB);
    static void restrictToUncoarsedCodes(AttenuationTable& candidates);
    DigitalCorrectionGain computeDigitalCorrectionGain(std::uint32_t channel, bool highGain,
                                                       bool applyFlatness, std::uint64_t code,
                                                       double frequency, double wantedDB, double actualDB,
                                                       double amplitude);
    OffsetCode computeOffsetCode(std::uint32_t channel, bool highGain, std::uint64_t code, double offset,
                                 double outputScale);
    // The store's table or maxima of the channel and path, refused unless complete.
    const AttenuationTable& attenuationTable(std::uint32_t channel, bool highGain);
    std::vector<double> flatnessMaxima(std::uint32_t channel, bool highGain);

    VelmarCalData& store_;
    const LevelRefusals& refusals_;
};

}  // namespace qxvelmarcaldata
