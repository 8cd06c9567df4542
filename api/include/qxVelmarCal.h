#ifndef QX_VELMAR_CAL_H
#define QX_VELMAR_CAL_H

/* The calibration interface of the driver plug-in. Every function returns a 32-bit status: 0 for
 * success, negative for an error, positive for a warning. Functions on a session take its handle first;
 * the last parameter is the caller's status record, which may be null: an error or warning already held
 * there does not stop the call; a failure is merged into it (an error already there stays) and returned.
 * Platform codes (-52000 out of memory, -52002 not supported, -52003 internal failure, ...) are returned
 * as they are. No function throws. */

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The caller's status record: the code, and the detail text (one JSON object) in a buffer of `capacity`
 * bytes that is resized only through the record's own `reallocate`. A record set up as the status layer
 * requires; {0, 0, its reallocation function, NULL} is an empty one. */
typedef struct qxVelmarCal_Status qxVelmarCal_Status;
struct qxVelmarCal_Status {
    int32_t code;
    uint32_t capacity;
    bool (*reallocate)(qxVelmarCal_Status* status, int32_t newCapacity);
    char* detail;
};

/* ---- Sessions and resource lookup. */

/* The device path, serial number and product id of the one board listed under resourceName. When either
 * buffer is too small both sizes are set to what is needed (length + 1), nothing else is written and 0 is
 * returned. */
int32_t qxVelmarCal_GetDevicePathFromResourceName(const char* resourceName, char* devicePath,
                                                  uint32_t* devicePathSize, char* serialNumber,
                                                  uint32_t* serialNumberSize, uint32_t* pid,
                                                  qxVelmarCal_Status* status);
/* Opens a session on the board at devicePath. A hardware session reads the board's calibration data, a
 * self-calibration session its external calibration data and may write its self-calibration data; an
 * external-calibration session may write both, a utility session also format the nonvolatile memory. The
 * password is kept and sent with the board's protected writes. */
int32_t qxVelmarCal_OpenHardwareSession(const char* devicePath, uint64_t* session,
                                        qxVelmarCal_Status* status);
/* A session on a simulated two-channel board with the default calibration constants. */
int32_t qxVelmarCal_OpenSimulatedSession(uint64_t* session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_OpenSelfCalSession(const char* devicePath, uint64_t* session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_OpenExternalCalSession(const char* devicePath, const char* password, uint64_t* session,
                                           qxVelmarCal_Status* status);
int32_t qxVelmarCal_OpenUtilitySession(const char* devicePath, const char* password, uint64_t* session,
                                       qxVelmarCal_Status* status);
/* Waits until other calls on the session have returned; edits of the calibration data that were not
 * flushed are lost. */
int32_t qxVelmarCal_CloseSession(uint64_t session, qxVelmarCal_Status* status);
/* Not supported: returns -52002. */
int32_t qxVelmarCal_OpenUnreservedProgrammingSession(void);

/* ---- Calibration-store operations. Edits stay in the session's memory until qxVelmarCal_CalDataFlush.
 * procedure: 1 self-calibration, 2 external-calibration, 3 manufacturing record. adjustmentType: 0
 * calibration ADC, 1 frequency, 2 flatness. Dates are whole seconds since 1904-01-01 00:00 UTC. Channel
 * names name one channel ("0", "1"); per-channel values need the matching Reserve call first. */

int32_t qxVelmarCal_CalDataGetRevision(uint64_t session, int32_t procedure, uint32_t* signature,
                                       uint32_t* version, uint32_t* oldestCompatibilityVersion,
                                       qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataGetScratch(uint64_t session, int32_t procedure, uint32_t* scratch,
                                      qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetScratch(uint64_t session, int32_t procedure, uint32_t scratch,
                                      qxVelmarCal_Status* status);
/* Writes what the session kind may write: nothing for hardware and simulated sessions, the
 * self-calibration record for self-calibration sessions, then also the external-calibration record. */
int32_t qxVelmarCal_CalDataFlush(uint64_t session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetCalAdcCoefficients(uint64_t session, float gain, float offset,
                                                 qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataGetCalAdcCoefficients(uint64_t session, float* gain, float* offset,
                                                 qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetFreqDacValue(uint64_t session, uint16_t value, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetAdjustmentInfo(uint64_t session, int32_t adjustmentType, int64_t date,
                                             float temperature, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataGetAdjustmentInfo(uint64_t session, int32_t adjustmentType, int64_t* date,
                                             float* temperature, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetGainDacValue(uint64_t session, uint16_t value, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataReserveAttenuationMeasurements(uint64_t session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetChannelAttenuation(
    uint64_t session, const char* channelName, float voltageRangeLowGain, float voltageRangeSineMode,
    float highGainDB, const float* highGainCoarseAttenuations, uint32_t highGainCoarseAttenuationsLength,
    const float* lowGainCoarseAttenuations, uint32_t lowGainCoarseAttenuationsLength,
    const float* midAttenuations, uint32_t midAttenuationsLength, const float* fineAttenuations,
    uint32_t fineAttenuationsLength, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataReserveOffsetMeasurements(uint64_t session, qxVelmarCal_Status* status);
/* offsetKind: 0 low-gain slopes, 1 low-gain mid-code voltages, 2 high-gain mid-code voltages. The coarse
 * array may be null when its length is 0. */
int32_t qxVelmarCal_CalDataSetOffsetData(uint64_t session, const char* channelName, int32_t offsetKind,
                                         const float* fineAttenuationMeasurements, uint32_t fineLength,
                                         const float* midAttenuationMeasurements, uint32_t midLength,
                                         const float* coarseAttenuationMeasurements, uint32_t coarseLength,
                                         qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataReserveFlatnessMeasurements(uint64_t session, qxVelmarCal_Status* status);
/* The two coefficient arrays hold numPolynomialCoefficients values each; each offset array holds whole
 * rows of numPolynomialCoefficients values. */
int32_t qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients(
    uint64_t session, const char* channelName, const double* lowGainCorrectionCoefficients,
    uint32_t numPolynomialCoefficients, const double* highGainCorrectionCoefficientOffsets,
    const double* fineAttenCorrectionCoefficientOffsets, uint32_t fineLength,
    const double* midAttenCorrectionCoefficientOffsets, uint32_t midLength,
    const double* coarseAttenCorrectionCoefficientOffsets, uint32_t coarseLength, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetFlatnessCorrectionFactorMeasurements(uint64_t session, const char* channelName,
                                                                   const double* frequencies,
                                                                   const double* gainCorrectionsDB,
                                                                   uint32_t count,
                                                                   qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSerializeToXmlFile(uint64_t session, const char* filename,
                                              qxVelmarCal_Status* status);
/* content: 1 self-calibration, 2 external-calibration, 3 manufacturing record, 4 the whole store. */
int32_t qxVelmarCal_CalDataSerializeToBinaryFile(uint64_t session, int32_t content, const char* filename,
                                                 qxVelmarCal_Status* status);
/* Text in the caller's locale; longer than 255 characters it is written cut and the warning 0x3FFA9003 is
 * returned (the status record is left as it was). */
int32_t qxVelmarCal_CalDataSetUserInfo(uint64_t session, const char* userInfo, qxVelmarCal_Status* status);
/* A buffer smaller than the text + 1 receives nothing and the size needed is returned. */
int32_t qxVelmarCal_CalDataGetUserInfo(uint64_t session, char* userInfo, uint32_t bufferSize,
                                       qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetDefaultCalMap(uint64_t session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetCalAdcReferenceVoltages(uint64_t session, float referenceVoltageHigh,
                                                      float referenceVoltageLow, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataGetCalAdcReferenceVoltages(uint64_t session, float* referenceVoltageHigh,
                                                      float* referenceVoltageLow, qxVelmarCal_Status* status);

#ifdef __cplusplus
}
#endif

#endif
