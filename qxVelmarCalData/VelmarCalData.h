#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/serialization/nvp.hpp>

#include "boardInterface/KernelSettingRecords.h"
#include "qxVelmarCalData/ExternalCalData.h"
#include "qxVelmarCalData/ManufacturingCalData.h"
#include "qxVelmarCalData/ModuleInfo.h"
#include "qxVelmarCalData/SelfCalData.h"
#include "qxVelmarCalData/settings/LevelRefusals.h"

namespace qxvelmarcaldata {

// Record selectors of the binary calibration file (the calibration API's procedure numbers).
enum class CalDataRecordSelector : std::uint32_t {
    selfCalibration = 1,
    externalCalibration = 2,
    manufacturing = 3,
    wholeStore = 4,
};

// The calibration store of one board: its manufacturing, external-calibration and self-calibration
// records, and the per-channel tables derived from them. The store has no lock: its owner (the board
// object) uses it from one thread at a time, under the lock of the session that owns the board. Even the
// queries change it, since they first rebuild derived data that a change has made stale.
//
// The accessors and queries are defined in VelmarCalDataAccessors.cpp and VelmarCalDataDerivedData.cpp;
// the calculator entry points forward to settings/GainAndOffsetSettingsCalculator.h. Failures throw qxerr::Exception: 0xBFFA0010 for a
// selector out of range or a channel that was not reserved, kErrorSelfCalConstsInvalid for missing or
// inconsistent self-calibration data, kErrorExtCalConstsInvalid for missing or invalid flatness data. A
// refused accessor or setter changes nothing.
class VelmarCalData {
public:
    // The default store: default records, the manufacturing record with defaultModuleInfo().
    VelmarCalData();
    VelmarCalData(const ManufacturingCalData& manufacturingCalData, const ExternalCalData& externalCalData,
                  const SelfCalData& selfCalData);
    virtual ~VelmarCalData() = default;

    // Append the portable binary archive of one record (header included) to `blob`.
    void serializeExternalCalDataToBlob(std::string& blob) const;
    void serializeSelfCalDataToBlob(std::string& blob) const;

    // Write the whole store as XML (root element "data"), or the record chosen by `selector`
    // (CalDataRecordSelector) as a portable binary archive. The file is only created once the content is
    // complete; a selector outside 1 to 4 leaves any existing file untouched. Failures throw
    // qxerr::Exception.
    void serializeToXmlFile(const std::string& path) const;
    void serializeToBinaryFile(std::int32_t selector, const std::string& path) const;

    // Selectors, refused outside their range naming the value as given: procedure 1 self-calibration, 2 external calibration, 3 manufacturing record; adjustment
    // type 0 calibration ADC, 1 reference-clock frequency, 2 flatness.
    RevisionInfo& getRevisionInfo(std::int32_t procedure);
    std::uint32_t& getScratch(std::int32_t procedure);
    void setScratch(std::int32_t procedure, std::uint32_t value);
    AdjustmentInfo& getAdjustmentInfo(std::int32_t adjustmentType);
    void setAdjustmentInfo(std::int32_t adjustmentType, const AdjustmentInfo& info);
    GainOffset& getCalAdcCoefficients();
    void setCalAdcCoefficients(const GainOffset& coefficients);
    CalADCReferenceVoltages& getCalAdcReferenceVoltages();
    void setCalAdcReferenceVoltages(const CalADCReferenceVoltages& voltages);
    std::uint16_t& getFreqDacValue();
    void setFreqDacValue(std::uint16_t value);
    std::uint16_t& getGainDacValue();
    void setGainDacValue(std::uint16_t value);

    // The per-channel vectors, indexed by 0-based channel number; reserving a channel means resizing a
    // vector. Handing out a modifiable vector marks the derived data stale; the const forms do not.
    std::vector<ChannelAttenuation>& getChannelAttenuations();
    std::vector<ChannelOffsetMeasurements>& getChannelOffsetMeasurements();
    std::vector<FlatnessCorrectionCoefficients>& getChannelFlatnessCorrectionCoefficients();
    const std::vector<ChannelAttenuation>& getChannelAttenuations() const;
    const std::vector<ChannelOffsetMeasurements>& getChannelOffsetMeasurements() const;
    const std::vector<FlatnessCorrectionCoefficients>& getChannelFlatnessCorrectionCoefficients() const;

    // Per-channel setters of a reserved channel; each marks the derived data stale. A null array with a
    // non-zero count is refused with 0xBFFA0058.
    void setChannelAttenuation(std::uint32_t channel, const float* highGainCoarseAttenuations,
                               std::size_t highGainCoarseCount, const float* lowGainCoarseAttenuations,
                               std::size_t lowGainCoarseCount, float voltageRangeLowGain,
                               float voltageRangeSineMode, float highGainDB, const float* midAttenuations,
                               std::size_t midCount, const float* fineAttenuations, std::size_t fineCount);
    // kind 0 low-gain slopes, 1 low-gain mid-code voltages, 2 high-gain mid-code voltages.
    void setOffsetData(std::uint32_t channel, std::int32_t kind, const float* fineAttenuationMeasurements,
                       std::size_t fineCount, const float* midAttenuationMeasurements, std::size_t midCount,
                       const float* coarseAttenuationMeasurements, std::size_t coarseCount);
    // n coefficients each for the low-gain base and the high-gain offsets; every offset row holds n values.
    void setFlatnessCorrectionCoefficients(std::uint32_t channel, const double* lowGainCorrectionCoefficients,
                                           std::size_t n, const double* highGainCorrectionCoefficientOffsets,
                                           const double* fineRows, std::size_t fineRowCount,
                                           const double* midRows, std::size_t midRowCount,
                                           const double* coarseRows, std::size_t coarseRowCount);
    // Stored as (frequency, correction) pairs in ascending order, ties ordered by the correction.
    void setFlatnessCorrectionFactorMeasurements(std::uint32_t channel, const double* frequencies,
                                                 const double* gainCorrectionsDB, std::size_t count);

    // Rebuilds every channel's derived data when they are stale. Fails with kErrorSelfCalConstsInvalid
    // when the per-channel vectors differ in size, and with the errors of the records' own rebuilds;
    // the store then stays stale, so the next query tries again.
    void rebuildDerivedData();

    // Derived-data queries: each rebuilds first, then checks the channel against the vector it reads.
    double getChannelVoltageRange(std::uint32_t channel, bool useLowGainRange);
    const AttenuationTable& getAttenuationTable(std::uint32_t channel, bool highGain);
    const OffsetTable& getOffsetTable(std::uint32_t channel, bool highGain);
    // An attenuation code beyond the offset table raises std::out_of_range.
    std::uint16_t getOffsetMeasurement(std::uint32_t channel, bool highGain, std::uint64_t attenuationCode);
    // The channel is checked before the rebuild.
    void getFlatnessMaxima(std::uint32_t channel, bool highGain, std::vector<double>& maxima);
    double evaluateFlatnessCorrection(std::uint32_t channel, bool highGain, std::uint64_t attenuationCode,
                                      double frequencyHz);
    // The largest flatness maximum at attenuation code 0 over every channel and path; 0.0 for a store
    // without attenuation records (no rebuild then).
    double getWorstCaseFullScaleACAttenuation();

    // Entry points of GainAndOffsetSettingsCalculator, bound to this store.
    void calculateGainAndOffsetSettings(
        std::uint32_t channel, bool highGain, bool allowCoarseWithHighGain, bool useLowGainRange,
        const std::vector<double>& frequencies, double amplitude, double offset, double digitalGainScale,
        double outputScale, bool respectVoltageLimits, qxvelmarkbdtypes::AfeGainSettings& configuration,
        std::uint16_t& offsetDacCode,
        std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings>& digitalCorrections,
        std::vector<double>& coercedAmplitudes, std::vector<double>& coercedOffsets,
        const LevelRefusals& refusals = internalLevelRefusals());
    void chooseGainPath(std::uint32_t channel, bool forceHighGain, bool useLowGainRange,
                        bool respectVoltageLimits, bool& usingHighGainPath, double amplitude, double factor);
    void getVoltageRange(std::uint32_t channel, bool sineMode,
                         const qxvelmarkbdtypes::AfeGainSettings& configuration, bool highGain,
                         double& minVpp, double& maxVpp);

    ManufacturingCalData manufacturingCalData;
    ExternalCalData externalCalData;
    SelfCalData selfCalData;
    // Run-time only: the derived per-channel data must be rebuilt before their next use.
    bool derivedDataStale = true;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(manufacturingCalData);
        archive& BOOST_SERIALIZATION_NVP(externalCalData);
        archive& BOOST_SERIALIZATION_NVP(selfCalData);
    }

private:
    // The channel's record of a derived-data query, refused when the channel has none.
    const ChannelAttenuation& attenuationRecordOf(std::uint32_t channel) const;
    const ChannelOffsetMeasurements& offsetRecordOf(std::uint32_t channel) const;
    const FlatnessCorrectionCoefficients& flatnessRecordOf(std::uint32_t channel) const;
};

// The module information of a new store: serial and product number 0x1234, model "qxVelmar",
// assembled 1970-01-01.
ModuleInfo defaultModuleInfo();

// The default calibration map for as many channels as `channels` holds: nominal constants with which every
// offset null code is 0x8000 and no flatness correction applies. Used for simulated boards and to reset a
// board's constants.
VelmarCalData createDefaultCalData(const std::vector<std::uint16_t>& channels);

}  // namespace qxvelmarcaldata
