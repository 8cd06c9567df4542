// The selectors, scalar constants and per-channel setters of the calibration store (VelmarCalData.h).

#include <algorithm>
#include <array>
#include <compare>
#include <utility>

#include "foundation/qxerr/ParameterValidation.h"
#include "qxVelmarCalData/InvalidSelector.h"
#include "qxVelmarCalData/VelmarCalData.h"

namespace qxvelmarcaldata {
namespace {

// Refers to the stamp and scratch word inside a store instead of copying them, so that a write
// through either member changes the record itself. It must not outlive the store.
struct RecordStamp {
    RevisionInfo& revisionInfo;
    std::uint32_t& scratch;
};

// Indexed by procedure - 1.
constexpr std::array<RecordStamp (*)(VelmarCalData&), 3> kProcedureRecords{
    [](VelmarCalData& store) {
        return RecordStamp{store.selfCalData.header.revisionInfo, store.selfCalData.header.scratch};
    },
    [](VelmarCalData& store) {
        return RecordStamp{store.externalCalData.header.revisionInfo, store.externalCalData.header.scratch};
    },
    [](VelmarCalData& store) {
        // The manufacturing record has no header object, so its two fields are taken from the
        // record directly.
        return RecordStamp{store.manufacturingCalData.revisionInfo, store.manufacturingCalData.scratch};
    },
};

// Indexed by adjustment type.
constexpr std::array<AdjustmentInfo& (*)(ExternalCalData&), 3> kAdjustments{
    [](ExternalCalData& record) -> AdjustmentInfo& { return record.adcCalData.calAdcAdjustmentInfo; },
    [](ExternalCalData& record) -> AdjustmentInfo& { return record.freqCalData.freqAdjustmentInfo; },
    [](ExternalCalData& record) -> AdjustmentInfo& {
        return record.flatnessCorrectionCalData.flatnessCorrectionAdjustmentInfo;
    },
};

// Indexed by offset-data kind.
constexpr std::array<OffsetMeasurements ChannelOffsetMeasurements::*, 3> kOffsetDataKinds{
    &ChannelOffsetMeasurements::lowGainSlopes,
    &ChannelOffsetMeasurements::lowGainMidCodeVoltages,
    &ChannelOffsetMeasurements::highGainMidCodeVoltages,
};

// Maps a procedure number to the fields of its record: procedure 2 passes the check, becomes index
// 1 and selects the external-calibration header.
RecordStamp recordStampOf(VelmarCalData& store, std::int32_t procedure) {
    // Must come before the subtraction and cast below: procedure 0 would give -1, which becomes a
    // huge index as size_t.
    requireSelector("procedure", procedure, 1, static_cast<std::int32_t>(kProcedureRecords.size()));
    return kProcedureRecords[static_cast<std::size_t>(procedure - 1)](store);
}

// Copies a caller's array into a vector of its own, so the caller may free or reuse the array
// afterwards.
template <typename T>
std::vector<T> copyOfArray(const T* values, std::size_t count, const char* parameterName) {
    // An empty array is accepted before the pointer is looked at, so null with a count of 0 simply
    // means no values.
    if (count == 0)
        return {};
    hedera::parameterValidation::throwIfNull(values, parameterName);
    return std::vector<T>(values, values + count);
}

// Splits a flat array, stored row after row, into separate vectors. With a rowLength of 3, row 1
// takes elements 3 to 5.
std::vector<std::vector<double>> copyOfRows(const double* values, std::size_t rowCount, std::size_t rowLength,
                                            const char* parameterName) {
    // A rowLength of 0 makes the product 0, so the pointer is not checked and the result is
    // rowCount empty rows.
    const std::vector<double> flat = copyOfArray(values, rowCount * rowLength, parameterName);
    std::vector<std::vector<double>> rows(rowCount);
    for (std::size_t row = 0; row < rowCount; ++row)
        rows[row].assign(flat.begin() + row * rowLength, flat.begin() + (row + 1) * rowLength);
    return rows;
}

// A total order, so that NaN frequencies or corrections cannot break the sort.
bool precedes(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    // The correction decides only between equal frequencies: (1.0, 0.2) comes before (1.0, 0.5),
    // and both come before (2.0, 0.1).
    const std::strong_ordering byFrequency = std::strong_order(a.first, b.first);
    return byFrequency != 0 ? byFrequency < 0 : std::strong_order(a.second, b.second) < 0;
}

}  // namespace

RevisionInfo& VelmarCalData::getRevisionInfo(std::int32_t procedure) {
    // The RecordStamp is a temporary, but its member refers into the store, so the returned
    // reference stays valid after this statement.
    return recordStampOf(*this, procedure).revisionInfo;
}

std::uint32_t& VelmarCalData::getScratch(std::int32_t procedure) {
    return recordStampOf(*this, procedure).scratch;
}

void VelmarCalData::setScratch(std::int32_t procedure, std::uint32_t value) {
    // A bad procedure throws inside getScratch, before anything is assigned.
    getScratch(procedure) = value;
}

AdjustmentInfo& VelmarCalData::getAdjustmentInfo(std::int32_t adjustmentType) {
    // Adjustment types count from 0, unlike procedures, so the value is the index itself and the
    // highest valid one is the table size less 1.
    requireSelector("adjustmentType", adjustmentType, 0, static_cast<std::int32_t>(kAdjustments.size()) - 1);
    return kAdjustments[static_cast<std::size_t>(adjustmentType)](externalCalData);
}

void VelmarCalData::setAdjustmentInfo(std::int32_t adjustmentType, const AdjustmentInfo& info) {
    getAdjustmentInfo(adjustmentType) = info;
}

GainOffset& VelmarCalData::getCalAdcCoefficients() {
    // The scalar accessors leave derivedDataStale alone; only the modifiable per-channel vectors
    // set it.
    return externalCalData.adcCalData.calAdcCoefficients;
}

void VelmarCalData::setCalAdcCoefficients(const GainOffset& coefficients) {
    getCalAdcCoefficients() = coefficients;
}

CalADCReferenceVoltages& VelmarCalData::getCalAdcReferenceVoltages() {
    return externalCalData.adcCalData.calAdcReferenceVoltages;
}

void VelmarCalData::setCalAdcReferenceVoltages(const CalADCReferenceVoltages& voltages) {
    getCalAdcReferenceVoltages() = voltages;
}

std::uint16_t& VelmarCalData::getFreqDacValue() {
    return externalCalData.freqCalData.freqDACValue;
}

void VelmarCalData::setFreqDacValue(std::uint16_t value) {
    getFreqDacValue() = value;
}

std::uint16_t& VelmarCalData::getGainDacValue() {
    // This code belongs to the self-calibration record, whereas the frequency DAC code belongs to
    // the external one.
    return selfCalData.dcCalInfo.gainDacValue;
}

void VelmarCalData::setGainDacValue(std::uint16_t value) {
    getGainDacValue() = value;
}

std::vector<ChannelAttenuation>& VelmarCalData::getChannelAttenuations() {
    // Marked here because later writes through the reference cannot be noticed. A caller that has
    // kept the reference across a rebuild must fetch it again before writing, or the derived data
    // will not follow the change.
    derivedDataStale = true;
    return selfCalData.dcCalInfo.residualGains;
}

std::vector<ChannelOffsetMeasurements>& VelmarCalData::getChannelOffsetMeasurements() {
    derivedDataStale = true;
    return selfCalData.dcCalInfo.channelOffsetMeasurements;
}

std::vector<FlatnessCorrectionCoefficients>& VelmarCalData::getChannelFlatnessCorrectionCoefficients() {
    derivedDataStale = true;
    return externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients;
}

const std::vector<ChannelAttenuation>& VelmarCalData::getChannelAttenuations() const {
    // Reading through a const store cannot alter the records, so the derived data keep their
    // state.
    return selfCalData.dcCalInfo.residualGains;
}

const std::vector<ChannelOffsetMeasurements>& VelmarCalData::getChannelOffsetMeasurements() const {
    return selfCalData.dcCalInfo.channelOffsetMeasurements;
}

const std::vector<FlatnessCorrectionCoefficients>& VelmarCalData::getChannelFlatnessCorrectionCoefficients()
    const {
    return externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients;
}

void VelmarCalData::setChannelAttenuation(std::uint32_t channel, const float* highGainCoarseAttenuations,
                                          std::size_t highGainCoarseCount,
                                          const float* lowGainCoarseAttenuations,
                                          std::size_t lowGainCoarseCount, float voltageRangeLowGain,
                                          float voltageRangeSineMode, float highGainDB,
                                          const float* midAttenuations, std::size_t midCount,
                                          const float* fineAttenuations, std::size_t fineCount) {
    // std::as_const selects the overload that does not mark the derived data stale, so a refused
    // channel leaves even that flag unchanged.
    requireReservedChannel(channel, std::as_const(*this).getChannelAttenuations().size());
    // Built apart from the store, so that a refused null array or a failed allocation leaves the
    // old record whole. Being a fresh object, it replaces everything the channel's record held,
    // not just some of its fields.
    ChannelAttenuation record;
    record.voltageRangeLowGain = voltageRangeLowGain;
    record.voltageRangeSineMode = voltageRangeSineMode;
    record.highGainDB = highGainDB;
    record.highGainCoarseAttenuationDB =
        copyOfArray(highGainCoarseAttenuations, highGainCoarseCount, "highGainCoarseAttenuations");
    record.lowGainCoarseAttenuationDB =
        copyOfArray(lowGainCoarseAttenuations, lowGainCoarseCount, "lowGainCoarseAttenuations");
    record.midAttenuationDB = copyOfArray(midAttenuations, midCount, "midAttenuations");
    record.fineAttenuationDB = copyOfArray(fineAttenuations, fineCount, "fineAttenuations");
    // The modifiable getter is called only now, once nothing more can be refused, and it marks the
    // derived data stale.
    getChannelAttenuations()[channel] = std::move(record);
}

void VelmarCalData::setOffsetData(std::uint32_t channel, std::int32_t kind,
                                  const float* fineAttenuationMeasurements, std::size_t fineCount,
                                  const float* midAttenuationMeasurements, std::size_t midCount,
                                  const float* coarseAttenuationMeasurements, std::size_t coarseCount) {
    requireReservedChannel(channel, std::as_const(*this).getChannelOffsetMeasurements().size());
    OffsetMeasurements measurements;
    // The three arrays may differ in length, and an empty one clears the matching stored list.
    measurements.fineAttenuationMeasurements =
        copyOfArray(fineAttenuationMeasurements, fineCount, "fineAttenuationMeasurements");
    measurements.midAttenuationMeasurements =
        copyOfArray(midAttenuationMeasurements, midCount, "midAttenuationMeasurements");
    measurements.coarseAttenuationMeasurements =
        copyOfArray(coarseAttenuationMeasurements, coarseCount, "coarseAttenuationMeasurements");
    // Checked after the arrays, so a call with both a null array and a bad kind reports the null
    // array. It still precedes the modifiable getter, so a refusal changes nothing.
    requireSelector("offsetKind", kind, 0, static_cast<std::int32_t>(kOffsetDataKinds.size()) - 1);
    // The table holds pointers to members: kind 2 selects highGainMidCodeVoltages of this channel,
    // and the channel's other two sets stay as they were.
    getChannelOffsetMeasurements()[channel].*kOffsetDataKinds[static_cast<std::size_t>(kind)] =
        std::move(measurements);
}

void VelmarCalData::setFlatnessCorrectionCoefficients(
    std::uint32_t channel, const double* lowGainCorrectionCoefficients, std::size_t n,
    const double* highGainCorrectionCoefficientOffsets, const double* fineRows, std::size_t fineRowCount,
    const double* midRows, std::size_t midRowCount, const double* coarseRows, std::size_t coarseRowCount) {
    requireReservedChannel(channel, std::as_const(*this).getChannelFlatnessCorrectionCoefficients().size());
    // All five copies go into locals first, because each can throw on a null pointer or lack of
    // memory.
    std::vector<double> lowGain =
        copyOfArray(lowGainCorrectionCoefficients, n, "lowGainCorrectionCoefficients");
    std::vector<double> highGain =
        copyOfArray(highGainCorrectionCoefficientOffsets, n, "highGainCorrectionCoefficientOffsets");
    // Rows have no length argument of their own; n is used for them too, so each offset row
    // matches the base coefficients in length.
    std::vector<std::vector<double>> fine =
        copyOfRows(fineRows, fineRowCount, n, "fineAttenCorrectionCoefficientOffsets");
    std::vector<std::vector<double>> mid =
        copyOfRows(midRows, midRowCount, n, "midAttenCorrectionCoefficientOffsets");
    std::vector<std::vector<double>> coarse =
        copyOfRows(coarseRows, coarseRowCount, n, "coarseAttenCorrectionCoefficientOffsets");
    // From here on the prepared data are only moved into place. The record is updated in place,
    // not replaced, so its universalCorrectionFactor survives.
    FlatnessCorrectionCoefficients& record = getChannelFlatnessCorrectionCoefficients()[channel];
    // Must change together with the lists below, since it states how many coefficients each of
    // them holds per row.
    record.numPolynomialCoefficients = n;
    record.lowGainCorrectionCoefficients = std::move(lowGain);
    record.highGainCorrectionCoefficientOffsets = std::move(highGain);
    record.fineAttenCorrectionCoefficientOffsets = std::move(fine);
    record.midAttenCorrectionCoefficientOffsets = std::move(mid);
    record.coarseAttenCorrectionCoefficientOffsets = std::move(coarse);
}

void VelmarCalData::setFlatnessCorrectionFactorMeasurements(std::uint32_t channel, const double* frequencies,
                                                            const double* gainCorrectionsDB,
                                                            std::size_t count) {
    requireReservedChannel(channel, std::as_const(*this).getChannelFlatnessCorrectionCoefficients().size());
    // Both arrays must hold count values, since entry i of one is paired with entry i of the
    // other.
    const std::vector<double> frequencyList = copyOfArray(frequencies, count, "frequencies");
    const std::vector<double> corrections = copyOfArray(gainCorrectionsDB, count, "gainCorrectionsDB");
    std::vector<std::pair<double, double>> factors;
    factors.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        factors.emplace_back(frequencyList[i], corrections[i]);
    // Callers may pass the frequencies in any order. Sorting whole pairs keeps each correction
    // with its frequency, and repeated frequencies are all retained.
    std::sort(factors.begin(), factors.end(), precedes);
    // Replaces the channel's earlier list, so a count of 0 empties it; the polynomial coefficients
    // are untouched.
    getChannelFlatnessCorrectionCoefficients()[channel].universalCorrectionFactor = std::move(factors);
}

}  // namespace qxvelmarcaldata
