/*
 * Builds calibration records from their defaults and returns them by value, so a test can change
 * its copy without affecting others. The zeroed variants clear the revision stamps and dates that
 * new records carry, which leaves archives whose bytes can be counted by hand. The filled variants
 * give members distinct values, so that a swapped, dropped or truncated one shows up in a
 * comparison. Tests rely on some of these values directly, so changing them here can break
 * expectations elsewhere.
 */
#pragma once

#include <string>

#include "qxVelmarCalData/VelmarCalData.h"

// Calibration records for tests and seed inputs: all-zero records, and records with every kind of member
// filled (texts, per-channel vectors, offset tables, pairs, reserved entries, extreme integers).
namespace qxvelmarcaldata::testing {

// The revision stamp is the one member that has to be cleared for the archive body to be all zero
// bytes.
inline SelfCalData zeroedSelfCalData() {
    SelfCalData record;
    record.header.revisionInfo = RevisionInfo{};
    return record;
}

// Besides the revision stamp, the three adjustment dates must be cleared, because a new record's
// dates are not zero.
inline ExternalCalData zeroedExternalCalData() {
    ExternalCalData record;
    record.header.revisionInfo = RevisionInfo{};
    record.adcCalData.calAdcAdjustmentInfo.date = {};
    record.freqCalData.freqAdjustmentInfo.date = {};
    record.flatnessCorrectionCalData.flatnessCorrectionAdjustmentInfo.date = {};
    return record;
}

// Derives the tables from one number: 0.5 gives {0.5, 1.0, -0.5} and {0.125}. The remaining table
// stays empty, so filled and empty tables stand side by side.
inline OffsetMeasurements offsetMeasurements(float first) {
    OffsetMeasurements measurements;
    measurements.fineAttenuationMeasurements = {first, first * 2, -first};
    measurements.midAttenuationMeasurements = {first / 4};
    measurements.reservedField.reservedFieldMap = {{1, 0xFFFFFFFF}};
    return measurements;
}

inline SelfCalData filledSelfCalData() {
    SelfCalData record;
    record.header.revisionInfo = RevisionInfo{43, 3, 2};
    record.header.scratch = 0xDEADBEEF;
    record.dcCalInfo.gainDacValue = 0x8123;
    for (int channel = 0; channel < 2; ++channel) {
        ChannelAttenuation attenuation;
        attenuation.voltageRangeLowGain = 6.25f;
        // Gives 6.0 for the first channel and 7.0 for the second, the only difference between the
        // two attenuations.
        attenuation.voltageRangeSineMode = 6.0f + static_cast<float>(channel);
        attenuation.highGainDB = 12.575f;
        attenuation.highGainCoarseAttenuationDB = {-0.21500015f, -13.005f, -25.794998f};
        attenuation.lowGainCoarseAttenuationDB = {-12.79f, -25.58f, -38.37f};
        attenuation.midAttenuationDB = {-2.558f, -5.116f};
        // Negative zero equals zero in a comparison but has its sign bit set, so only a byte
        // comparison notices if the sign is lost.
        attenuation.fineAttenuationDB = {-0.0f, -0.16f};
        record.dcCalInfo.residualGains.push_back(attenuation);
        ChannelOffsetMeasurements offsets;
        offsets.lowGainSlopes = offsetMeasurements(0.000142f);
        offsets.lowGainMidCodeVoltages = offsetMeasurements(0.5f);
        offsets.highGainMidCodeVoltages = offsetMeasurements(-0.25f);
        record.dcCalInfo.channelOffsetMeasurements.push_back(offsets);
    }
    record.reservedField.reservedFieldMap = {{9, 3}, {2, 0x10000}};
    return record;
}

inline ExternalCalData filledExternalCalData() {
    ExternalCalData record;
    record.header.revisionInfo = RevisionInfo{43, 1, 1};
    // The escapes are the UTF-8 bytes of the micro sign, so the text has more bytes than
    // characters. V is not a hex digit and therefore ends the escape.
    record.header.miscInfo = "calibrated at station 7 \xC2\xB5V";
    record.header.scratch = 7;
    // Above 2147483647, so it would turn negative if handled as a signed 32-bit number.
    record.adcCalData.calAdcAdjustmentInfo.date.timeMsb = 3'900'000'000;
    // Only the top bit of the 64-bit value is set.
    record.adcCalData.calAdcAdjustmentInfo.date.timeLsb = 0x8000000000000000;
    record.adcCalData.calAdcAdjustmentInfo.temperature = 23.5f;
    record.adcCalData.calAdcAdjustmentInfo.valid = true;
    record.adcCalData.calAdcCoefficients = GainOffset{2.5f, -0.001f};
    record.adcCalData.calAdcReferenceVoltages.referenceVoltageHigh = 1.25f;
    record.freqCalData.freqDACValue = 0x8000;
    record.freqCalData.freqAdjustmentInfo.valid = true;
    FlatnessCorrectionCoefficients coefficients;
    coefficients.numPolynomialCoefficients = 2;
    coefficients.lowGainCorrectionCoefficients = {0.5, -1e-9};
    coefficients.highGainCorrectionCoefficientOffsets = {0.25, 2e-9};
    coefficients.fineAttenCorrectionCoefficientOffsets = {{0.1, 0.2}, {0.3, 0.4}};
    // An empty row before a filled one, so rows of different lengths have to keep their places.
    coefficients.midAttenCorrectionCoefficientOffsets = {{}, {1.0, 2.0}};
    coefficients.coarseAttenCorrectionCoefficientOffsets = {{5.0, 6.0}};
    coefficients.universalCorrectionFactor = {{1e6, 0.1}, {2e6, 0.2}};
    record.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients = {coefficients, coefficients};
    // Makes the two channels differ, one with two pairs and one with none.
    record.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients[1]
        .universalCorrectionFactor.clear();
    record.reservedField.reservedFieldMap = {{0xFFFF, 0}};
    return record;
}

}  // namespace qxvelmarcaldata::testing
