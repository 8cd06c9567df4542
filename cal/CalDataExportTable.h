/*
 * Lists the calibration-store operations as macro rows and declares each of them in namespace
 * calData, so that a name, its parameters and its forwarded arguments are kept in one place.
 * Whoever expands the list supplies a macro with three parameters and gets one piece of code for
 * each row. The expansion in this header uses the first two items; one that forwards calls also
 * needs the third, which repeats the parameters by name only. Each row starts with the session
 * handle and ends with the status pointer, so generated code needs no special case.
 */
#pragma once

#include <cstdint>

#include "api/include/qxVelmarCal.h"

// The calibration-store exports, written once: the part of the name after "qxVelmarCal_CalData", the
// parameter list and the arguments it passes on. Each export runs the operation of the same name in
// namespace calData, declared below and defined in CalDataOperations.cpp.
// clang-format off
#define QX_CAL_DATA_EXPORTS(X)                                                                                 \
    X(GetRevision,                                                                                            \
      (uint64_t session, int32_t procedure, uint32_t* signature, uint32_t* version,                          \
       uint32_t* oldestCompatibilityVersion, qxVelmarCal_Status* status),                                    \
      (session, procedure, signature, version, oldestCompatibilityVersion, status))                         \
    X(GetScratch, (uint64_t session, int32_t procedure, uint32_t* scratch, qxVelmarCal_Status* status),       \
      (session, procedure, scratch, status))                                                                 \
    X(SetScratch, (uint64_t session, int32_t procedure, uint32_t scratch, qxVelmarCal_Status* status),        \
      (session, procedure, scratch, status))                                                                 \
    X(Flush, (uint64_t session, qxVelmarCal_Status* status), (session, status))                               \
    X(SetCalAdcCoefficients, (uint64_t session, float gain, float offset, qxVelmarCal_Status* status),        \
      (session, gain, offset, status))                                                                       \
    X(GetCalAdcCoefficients, (uint64_t session, float* gain, float* offset, qxVelmarCal_Status* status),      \
      (session, gain, offset, status))                                                                       \
    X(SetFreqDacValue, (uint64_t session, uint16_t value, qxVelmarCal_Status* status),                        \
      (session, value, status))                                                                              \
    X(SetAdjustmentInfo,                                                                                      \
      (uint64_t session, int32_t adjustmentType, int64_t date, float temperature, qxVelmarCal_Status* status), \
      (session, adjustmentType, date, temperature, status))                                                  \
    X(GetAdjustmentInfo,                                                                                      \
      (uint64_t session, int32_t adjustmentType, int64_t* date, float* temperature, qxVelmarCal_Status* status),\
      (session, adjustmentType, date, temperature, status))                                                  \
    X(SetGainDacValue, (uint64_t session, uint16_t value, qxVelmarCal_Status* status),                        \
      (session, value, status))                                                                              \
    X(ReserveAttenuationMeasurements, (uint64_t session, qxVelmarCal_Status* status), (session, status))      \
    X(SetChannelAttenuation,                                                                                  \
      (uint64_t session, const char* channelName, float voltageRangeLowGain, float voltageRangeSineMode,     \
       float highGainDB, const float* highGainCoarseAttenuations, uint32_t highGainCoarseAttenuationsLength, \
       const float* lowGainCoarseAttenuations, uint32_t lowGainCoarseAttenuationsLength,                     \
       const float* midAttenuations, uint32_t midAttenuationsLength, const float* fineAttenuations,          \
       uint32_t fineAttenuationsLength, qxVelmarCal_Status* status),                                         \
      (session, channelName, voltageRangeLowGain, voltageRangeSineMode, highGainDB,                          \
       highGainCoarseAttenuations, highGainCoarseAttenuationsLength, lowGainCoarseAttenuations,              \
       lowGainCoarseAttenuationsLength, midAttenuations, midAttenuationsLength, fineAttenuations,            \
       fineAttenuationsLength, status))                                                                      \
    X(ReserveOffsetMeasurements, (uint64_t session, qxVelmarCal_Status* status), (session, status))           \
    X(SetOffsetData,                                                                                          \
      (uint64_t session, const char* channelName, int32_t offsetKind, const float* fineAttenuationMeasurements, \
       uint32_t fineLength, const float* midAttenuationMeasurements, uint32_t midLength,                     \
       const float* coarseAttenuationMeasurements, uint32_t coarseLength, qxVelmarCal_Status* status),       \
      (session, channelName, offsetKind, fineAttenuationMeasurements, fineLength, midAttenuationMeasurements, \
       midLength, coarseAttenuationMeasurements, coarseLength, status))                                      \
    X(ReserveFlatnessMeasurements, (uint64_t session, qxVelmarCal_Status* status), (session, status))         \
    X(SetFlatnessCorrectionCoefficients,                                                                      \
      (uint64_t session, const char* channelName, const double* lowGainCorrectionCoefficients,               \
       uint32_t numPolynomialCoefficients, const double* highGainCorrectionCoefficientOffsets,               \
       const double* fineAttenCorrectionCoefficientOffsets, uint32_t fineLength,                             \
       const double* midAttenCorrectionCoefficientOffsets, uint32_t midLength,                               \
       const double* coarseAttenCorrectionCoefficientOffsets, uint32_t coarseLength,                         \
       qxVelmarCal_Status* status),                                                                          \
      (session, channelName, lowGainCorrectionCoefficients, numPolynomialCoefficients,                       \
       highGainCorrectionCoefficientOffsets, fineAttenCorrectionCoefficientOffsets, fineLength,              \
       midAttenCorrectionCoefficientOffsets, midLength, coarseAttenCorrectionCoefficientOffsets,             \
       coarseLength, status))                                                                                \
    X(SetFlatnessCorrectionFactorMeasurements,                                                                \
      (uint64_t session, const char* channelName, const double* frequencies, const double* gainCorrectionsDB, \
       uint32_t count, qxVelmarCal_Status* status),                                                          \
      (session, channelName, frequencies, gainCorrectionsDB, count, status))                                 \
    X(SerializeToXmlFile, (uint64_t session, const char* filename, qxVelmarCal_Status* status),               \
      (session, filename, status))                                                                           \
    X(SerializeToBinaryFile,                                                                                  \
      (uint64_t session, int32_t content, const char* filename, qxVelmarCal_Status* status),                 \
      (session, content, filename, status))                                                                  \
    X(SetUserInfo, (uint64_t session, const char* userInfo, qxVelmarCal_Status* status),                      \
      (session, userInfo, status))                                                                           \
    X(GetUserInfo, (uint64_t session, char* userInfo, uint32_t bufferSize, qxVelmarCal_Status* status),       \
      (session, userInfo, bufferSize, status))                                                               \
    X(SetDefaultCalMap, (uint64_t session, qxVelmarCal_Status* status), (session, status))                    \
    X(SetCalAdcReferenceVoltages,                                                                             \
      (uint64_t session, float referenceVoltageHigh, float referenceVoltageLow, qxVelmarCal_Status* status),  \
      (session, referenceVoltageHigh, referenceVoltageLow, status))                                          \
    X(GetCalAdcReferenceVoltages,                                                                             \
      (uint64_t session, float* referenceVoltageHigh, float* referenceVoltageLow, qxVelmarCal_Status* status),\
      (session, referenceVoltageHigh, referenceVoltageLow, status))
// clang-format on

namespace qxVelmarQXFgenPlugin::calData {

// Turns the Flush row into std::int32_t Flush(uint64_t session, qxVelmarCal_Status* status); with
// the result type supplied here and not in the row. The semicolon belongs to this macro because
// the rows follow one another with nothing between them. The names are short and general, such as
// Flush or GetScratch, and the namespace around the expansion keeps them from clashing with
// functions elsewhere; the longer prefix is for the exported names alone. A default argument must
// not be put in a row, as the same text also serves as the parameter list of an exported function.
#define QX_CAL_DATA_OPERATION(name, parameters, arguments) std::int32_t name parameters;
// A new parameter has to be added to both lists of its row and to the definition. Neighbours of
// the same type need care: SetCalAdcReferenceVoltages takes the high voltage before the low one,
// both float, so a swap in one list alone would compile and exchange them. Arrays mostly arrive as
// a pointer followed by its length, but SetFlatnessCorrectionFactorMeasurements has one count
// after its two arrays, and highGainCorrectionCoefficientOffsets has no length parameter directly
// after it. Pointers to const are inputs; the other pointers, status among them, allow the
// operation to write through them.
QX_CAL_DATA_EXPORTS(QX_CAL_DATA_OPERATION)
#undef QX_CAL_DATA_OPERATION

}  // namespace qxVelmarQXFgenPlugin::calData
