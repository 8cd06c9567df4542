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

/* ---- Board-level access, beside the attribute model of a generation session. Channel names name one
 * channel ("0", "1"); the whole-board writes go to every channel in ascending order and stop at the first
 * failure, the channels before it keeping the new value. */

/* pathSelect 0 to 4. */
int32_t qxVelmarCal_WriteCalAdcPathSelect(uint64_t session, uint32_t pathSelect, qxVelmarCal_Status* status);
int32_t qxVelmarCal_DebugReadRegister(uint64_t session, uint32_t address, uint32_t* data,
                                      qxVelmarCal_Status* status);
int32_t qxVelmarCal_DebugWriteRegister(uint64_t session, uint32_t address, uint32_t value,
                                       qxVelmarCal_Status* status);
/* count bytes from or to the EEPROM at address; buffer may be null only when count is 0. */
int32_t qxVelmarCal_DebugReadEEPROM(uint64_t session, uint32_t address, uint8_t* buffer, uint32_t count,
                                    qxVelmarCal_Status* status);
int32_t qxVelmarCal_DebugWriteEEPROM(uint64_t session, uint32_t address, const uint8_t* buffer,
                                     uint32_t count, qxVelmarCal_Status* status);
/* gainPath 1 low gain, 2 high gain. The board has no filter type: filterType must not be null and is left
 * as it is. */
int32_t qxVelmarCal_ReadAfeSettings(uint64_t session, const char* channelName, bool* outputEnabled,
                                    int32_t* filterType, int32_t* gainPath, int32_t* coarseAtten,
                                    int32_t* mediumAtten, uint8_t* fineAttenX1, uint8_t* fineAttenX0p1,
                                    uint16_t* offset, qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteOutputEnabled(uint64_t session, const char* channelName, bool enabled,
                                       qxVelmarCal_Status* status);
/* Not supported by the board: returns -52002. */
int32_t qxVelmarCal_SelectAfeFilterType(uint64_t session, const char* channelName, int32_t filterType,
                                        qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteAfeFilterEnable(uint64_t session, const char* channelName, bool enable,
                                         qxVelmarCal_Status* status);
/* gainPath 1 or 2, coarseAtten 1 to 4, mediumAtten 0 to 4, fineAttenX1 and fineAttenX0p1 0 to 15. */
int32_t qxVelmarCal_WriteGainSettings(uint64_t session, const char* channelName, uint32_t gainPath,
                                      int32_t coarseAtten, int32_t mediumAtten, uint8_t fineAttenX1,
                                      uint8_t fineAttenX0p1, qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteOffsetDAC(uint64_t session, const char* channelName, uint16_t code,
                                   qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadDeviceTemperature(uint64_t session, uint32_t sensorIndex, double* temperature,
                                          qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadDevicePower(uint64_t session, uint32_t measurementIndex, double* power,
                                    qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteVoltageRefAdjust(uint64_t session, uint16_t value, qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadVoltageRefAdjust(uint64_t session, uint16_t* voltageRefAdjust,
                                         qxVelmarCal_Status* status);
/* source 0 to 2; 1 the backplane clock, 2 the onboard reference. */
int32_t qxVelmarCal_SelectRefClockSource(uint64_t session, uint32_t source, qxVelmarCal_Status* status);
int32_t qxVelmarCal_WritePhaseFrequencyDAC(uint64_t session, uint16_t value, qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadPhaseFrequencyDAC(uint64_t session, uint16_t* dacValue, qxVelmarCal_Status* status);
/* One conversion of the calibration ADC. */
int32_t qxVelmarCal_ReadCalADC(uint64_t session, uint32_t* adcValue, qxVelmarCal_Status* status);
/* Every channel; each channel's generation is left started. */
int32_t qxVelmarCal_WriteFixedDacValue(uint64_t session, uint16_t value, qxVelmarCal_Status* status);
/* Every channel; source 0 to 2. */
int32_t qxVelmarCal_SelectChannelDataSource(uint64_t session, uint32_t source, qxVelmarCal_Status* status);
/* Clears the board's nonvolatile calibration areas. Only a utility session may: any other returns -52002
 * and leaves them as they are. */
int32_t qxVelmarCal_FormatNonvolatileMemory(uint64_t session, qxVelmarCal_Status* status);

/* ---- Synchronisation measurements on the board's time-to-digital converter. The session keeps the
 * Lockstep divisor, the sum of the two parts of the last configuration the board accepted. */

int32_t qxVelmarCal_ConfigureLockstep(uint64_t session, uint32_t firstDivisorPart, uint32_t secondDivisorPart,
                                      qxVelmarCal_Status* status);
int32_t qxVelmarCal_EnableTdc(uint64_t session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_DisableTdc(uint64_t session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_SendSyncPulse(uint64_t session, qxVelmarCal_Status* status);
/* The measured time in seconds; -52005 while no nonzero divisor is configured. driverArgument goes to the
 * board as it is (a driver session passes 1000). */
int32_t qxVelmarCal_FetchSyncMeasurement(uint64_t session, uint32_t driverArgument,
                                         double* syncMeasurementInSeconds, qxVelmarCal_Status* status);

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
