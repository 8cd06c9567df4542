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
 * bytes that is resized only through the record's own `reallocate`. The driver calls it with the record
 * and a capacity: 0 frees the buffer (detail NULL, capacity 0) and answers true; a capacity above the
 * record's makes detail a buffer of at least that many bytes that keeps the text it held, sets capacity to
 * the buffer's size and answers true, or answers false and leaves the record as it was; a smaller one
 * answers true and changes nothing. qxVelmarCal_ReallocateStatus is one, on the C library's heap:
 * {0, 0, qxVelmarCal_ReallocateStatus, NULL} is an empty record, and qxVelmarCal_ReallocateStatus(&status, 0)
 * frees what it holds.
 * A record whose reallocate is NULL is never resized or freed by the driver: a failure gives it the code
 * and as much of the detail as its own buffer (detail, capacity bytes) holds, whole members only (the last
 * byte of the buffer is used as a marker); with capacity 0 or detail NULL, the code alone. {0} is such a
 * record. A record whose detail is NULL but whose capacity is not 0 holds no buffer to write into: it gets
 * the code alone, with or without reallocate, which the driver then does not call.
 * The detail of a failure is {"description": the one-sentence description of the code, "elaboration":
 * what was given and its limits, one "Label: value" a line, "" when there is nothing to add}: the sentence
 * and the elaboration the driver's qxFgenVelmar_GetError gives for the same failure, in the language of the
 * process. */
typedef struct qxVelmarCal_Status qxVelmarCal_Status;
struct qxVelmarCal_Status {
    int32_t code;
    uint32_t capacity;
    bool (*reallocate)(qxVelmarCal_Status* status, int32_t newCapacity);
    char* detail;
};
/* False for a null record or a negative capacity. */
bool qxVelmarCal_ReallocateStatus(qxVelmarCal_Status* status, int32_t newCapacity);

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
/* count bytes from or to the EEPROM at address; buffer may be null only when count is 0. A transfer past
 * the end of the board's EEPROM (4096 bytes on a simulated board) is refused (-52005) before the buffer is
 * touched. */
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
/* gainPath 1 or 2, coarseAtten 1 to 4, mediumAtten 0 to 4, fineAttenX1 and fineAttenX0p1 0 to 15: the
 * attenuator settings as the board's front end takes them (fine attenuation fineAttenX1 decibels plus
 * fineAttenX0p1 tenths). */
int32_t qxVelmarCal_WriteGainSettings(uint64_t session, const char* channelName, uint32_t gainPath,
                                      int32_t coarseAtten, int32_t mediumAtten, uint8_t fineAttenX1,
                                      uint8_t fineAttenX0p1, qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteOffsetDAC(uint64_t session, const char* channelName, uint16_t code,
                                   qxVelmarCal_Status* status);
/* sensorIndex 0 to 4: ambient, FPGA, DRAM, calibration circuit, analog front end; temperature in degrees
 * Celsius. */
int32_t qxVelmarCal_ReadDeviceTemperature(uint64_t session, uint32_t sensorIndex, double* temperature,
                                          qxVelmarCal_Status* status);
/* power: the board's reading of measurementIndex, passed on as the kernel driver gives it. */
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
 * calibration ADC, 1 frequency, 2 flatness. Dates are whole seconds since 1904-01-01 00:00 UTC, from
 * -15904598400 (1400-01-01 00:00:00) to 255485145599 (9999-12-31 23:59:59). Channel names name one channel
 * ("0", "1"); per-channel values need the matching Reserve call first. A record goes whole into a
 * nonvolatile area of 65536 bytes, so an array length is at most 16384 floats, 8192 doubles or 4096
 * pairs of doubles; a longer one is refused before an element is read. A value or array element that is
 * NaN or infinite, a date outside the calendar or a length past the limit is refused (0xBFFA0010) naming
 * the argument and its limits, and nothing is stored. */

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
/* date as above; temperature in degrees Celsius at the adjustment. */
int32_t qxVelmarCal_CalDataSetAdjustmentInfo(uint64_t session, int32_t adjustmentType, int64_t date,
                                             float temperature, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataGetAdjustmentInfo(uint64_t session, int32_t adjustmentType, int64_t* date,
                                             float* temperature, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataSetGainDacValue(uint64_t session, uint16_t value, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataReserveAttenuationMeasurements(uint64_t session, qxVelmarCal_Status* status);
/* The coarse arrays hold 3 values (coarse settings 2 to 4), the mid array 4 and the fine array 16; other
 * lengths are refused. Voltage ranges in volts peak to peak, gains and attenuations in decibels. */
int32_t qxVelmarCal_CalDataSetChannelAttenuation(
    uint64_t session, const char* channelName, float voltageRangeLowGain, float voltageRangeSineMode,
    float highGainDB, const float* highGainCoarseAttenuations, uint32_t highGainCoarseAttenuationsLength,
    const float* lowGainCoarseAttenuations, uint32_t lowGainCoarseAttenuationsLength,
    const float* midAttenuations, uint32_t midAttenuationsLength, const float* fineAttenuations,
    uint32_t fineAttenuationsLength, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataReserveOffsetMeasurements(uint64_t session, qxVelmarCal_Status* status);
/* offsetKind: 0 low-gain slopes (volts per offset DAC code), 1 low-gain mid-code voltages, 2 high-gain
 * mid-code voltages (volts). The fine array holds 16 to 16384 values, the mid array 4 to 16384 and the
 * coarse array up to 16384; all three lengths 0 withdraw the kind's values. The coarse array may be null
 * when its length is 0. */
int32_t qxVelmarCal_CalDataSetOffsetData(uint64_t session, const char* channelName, int32_t offsetKind,
                                         const float* fineAttenuationMeasurements, uint32_t fineLength,
                                         const float* midAttenuationMeasurements, uint32_t midLength,
                                         const float* coarseAttenuationMeasurements, uint32_t coarseLength,
                                         qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataReserveFlatnessMeasurements(uint64_t session, qxVelmarCal_Status* status);
/* The two coefficient arrays hold numPolynomialCoefficients values each; each offset array holds whole
 * rows of numPolynomialCoefficients values. Each length is at most 8192. */
int32_t qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients(
    uint64_t session, const char* channelName, const double* lowGainCorrectionCoefficients,
    uint32_t numPolynomialCoefficients, const double* highGainCorrectionCoefficientOffsets,
    const double* fineAttenCorrectionCoefficientOffsets, uint32_t fineLength,
    const double* midAttenCorrectionCoefficientOffsets, uint32_t midLength,
    const double* coarseAttenCorrectionCoefficientOffsets, uint32_t coarseLength, qxVelmarCal_Status* status);
/* count pairs of a frequency in hertz and a gain correction in decibels, at most 4096. */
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

/* ---- External-calibration dates and password. Times are whole seconds since 1904-01-01 00:00 UTC, from
 * -15904598400 (1400-01-01 00:00:00) to 255485145599 (9999-12-31 23:59:59), as the calibration dates are
 * read back as calendar dates; another is refused (0xBFFA0010) naming it and these limits. The board
 * accepts them only with the password the session was opened with; a wrong password is refused with
 * 0xBFFA9189, as every write the password protects is. A board the driver simulates
 * (qxVelmarCal_OpenSimulatedSession, or the simulated kernel device) has the empty password until it is
 * changed, the password hardware and self-calibration sessions send; a board the system-configuration
 * plug-in simulates starts with "qx". */

/* Writes the verification time and a due date 24 calendar months later (the last day of a month stays
 * the last day): verificationTime at most 255422073599 (9997-12-31 23:59:59), so that the due date lies in
 * the calendar. */
int32_t qxVelmarCal_WriteExternalCalDateTimes(uint64_t session, int64_t verificationTime,
                                              qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteExternalCalVerificationTime(uint64_t session, int64_t verificationTime,
                                                     qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteExternalCalDueDate(uint64_t session, int64_t dueDate, qxVelmarCal_Status* status);
/* Replaces the board's password oldPassword by newPassword: the new password first, then the old one,
 * the other way round from the driver's qxFgenVelmar_ChangeExtCalPassword(vi, oldPassword, newPassword).
 * The session keeps sending the password it was opened with. */
int32_t qxVelmarCal_ChangeExternalCalPassword(uint64_t session, const char* newPassword,
                                              const char* oldPassword, qxVelmarCal_Status* status);

/* ---- Nonvolatile-memory blobs: the self-calibration, external-calibration and user-data areas, passed
 * unchanged between the caller's buffer and the board. A read copies at most blobSize bytes; bytesRead
 * may be null. A calibration blob written holds at least one byte. Only self-calibration,
 * external-calibration and utility sessions may write the self-calibration blob, only the last two the
 * external-calibration blob (-52002 otherwise, once the arguments hold). */

int32_t qxVelmarCal_IsSelfCalCorrupt(uint64_t session, bool* isCorrupt, qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadSelfCalDataSizeFromHardware(uint64_t session, uint32_t* dataSize,
                                                    qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadSelfCalDataFromHardware(uint64_t session, uint8_t* blobData, uint32_t blobSize,
                                                uint32_t* bytesRead, qxVelmarCal_Status* status);
/* selfCalTime: a date as above (1400 to 9999). temperature: the board temperature in degrees Celsius at
 * self-calibration; the board keeps tenths in 32 bits, so it lies within +-214748364.7. */
int32_t qxVelmarCal_WriteSelfCalDataToHardware(uint64_t session, const uint8_t* blobData, uint32_t blobSize,
                                               int64_t selfCalTime, double temperature,
                                               qxVelmarCal_Status* status);
int32_t qxVelmarCal_IsExternalCalCorrupt(uint64_t session, bool* isCorrupt, qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadExternalCalDataSizeFromHardware(uint64_t session, uint32_t* dataSize,
                                                        qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadExternalCalDataFromHardware(uint64_t session, uint8_t* blobData, uint32_t blobSize,
                                                    uint32_t* bytesRead, qxVelmarCal_Status* status);
/* password: the board's calibration password (not the session's). */
int32_t qxVelmarCal_WriteExternalCalDataToHardware(uint64_t session, const uint8_t* blobData,
                                                   uint32_t blobSize, const char* password,
                                                   qxVelmarCal_Status* status);
int32_t qxVelmarCal_IsUserDataCorrupt(uint64_t session, bool* isCorrupt, qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadUserDataSizeFromHardware(uint64_t session, uint32_t* dataSize,
                                                 qxVelmarCal_Status* status);
int32_t qxVelmarCal_ReadUserDataFromHardware(uint64_t session, uint8_t* blobData, uint32_t blobSize,
                                             uint32_t* bytesRead, qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteUserDataToHardware(uint64_t session, const uint8_t* blobData, uint32_t blobSize,
                                            qxVelmarCal_Status* status);

/* ---- Oscillator control, on every channel of the board. Frequencies in hertz, from the board's lowest
 * oscillator frequency up to, not including, half its oscillator clock; phases in degrees; rise and fall
 * times in seconds; duty cycle in percent. A frequency write replaces the whole oscillator setting, so it
 * ends an earlier square-wave or sine mode. A refused value leaves every channel as it was. */

int32_t qxVelmarCal_WriteNcoFrequency(uint64_t session, double frequency, qxVelmarCal_Status* status);
int32_t qxVelmarCal_WriteNcoSquareWave(uint64_t session, bool useSquareWave, double frequency, double phase,
                                       double riseTime, double fallTime, double dutyCycle,
                                       qxVelmarCal_Status* status);
/* Also loads the quarter-sine table. */
int32_t qxVelmarCal_WriteNcoSineWave(uint64_t session, bool useSineWave, double frequency, double phase,
                                     qxVelmarCal_Status* status);
/* waveformType: 0 sine, 1 square (50 % duty cycle), 2 triangle, 3 rising ramp, 4 falling ramp, 5 noise. */
int32_t qxVelmarCal_SelectNcoWaveform(uint64_t session, uint32_t waveformType, qxVelmarCal_Status* status);
int32_t qxVelmarCal_InitiateNco(uint64_t session, qxVelmarCal_Status* status);
int32_t qxVelmarCal_AbortNco(uint64_t session, qxVelmarCal_Status* status);

/* ---- Calibrated settings from the session's calibration data. gainPath: 1 low gain, 2 high gain.
 * Amplitudes are volts peak to peak, offsets volts, frequencies hertz; impedanceFactor is the fraction of
 * the open-circuit voltage that reaches the load. */

/* gain (a factor) in [-2, 2), offset (a fraction of full scale) in [-1, 1). */
int32_t qxVelmarCal_WriteDigitalCorrectionSettings(uint64_t session, const char* channelName, double gain,
                                                   double offset, qxVelmarCal_Status* status);
/* Chooses the gain path, attenuation, offset DAC code and digital gain that produce requestedVpp and
 * requestedOffset on the channel (the flatness correction evaluated at frequency in sine mode), writes
 * them, and reports the path and what is produced. The inputs must be finite, requestedVpp above 0,
 * impedanceFactor above 0 and at most 1. An amplitude above what the chosen path reaches, or an offset the
 * offset DAC cannot reach with the attenuation chosen, is refused (0xBFFA0010) naming requestedVpp or
 * requestedOffset with the limits the board reaches; nothing is written then. */
int32_t qxVelmarCal_WriteCalibratedGainOffset(uint64_t session, const char* channelName,
                                              bool forceHighGainPath, bool sineMode, bool useGenerationRules,
                                              bool* usingHighGainPath, double requestedVpp,
                                              double requestedOffset, double impedanceFactor,
                                              double frequency, double* coercedVpp, double* coercedOffset,
                                              qxVelmarCal_Status* status);
/* The range of the channel's present gain path and attenuation; impedanceFactor 0.5 to 1. */
int32_t qxVelmarCal_GetVoltageRange(uint64_t session, const char* channelName, bool sineMode,
                                    double impedanceFactor, double* minVpp, double* maxVpp,
                                    qxVelmarCal_Status* status);
int32_t qxVelmarCal_GetNumberOfChannels(uint64_t session, uint32_t* numberOfChannels,
                                        qxVelmarCal_Status* status);
/* The offset DAC code that nulls the channel's output offset with that attenuation: on the high-gain
 * path for gainPath 2, on the low-gain path otherwise. coarseAtten 0 to 4 (0 and 1 both without coarse
 * attenuation), mediumAtten 0 to 4; the fine attenuation, fineAttenX1 decibels plus fineAttenX0p1 tenths,
 * is 0 to 3.1 dB in the calibration's steps of 0.2 dB (an odd tenth counts as the step below): fineAttenX1
 * 0 to 3 and 10 x fineAttenX1 + fineAttenX0p1 at most 31. Another is refused (0xBFFA0010) naming it and
 * its limits. */
int32_t qxVelmarCal_GetConfigurationOffsetNullCode(uint64_t session, const char* channelName,
                                                   int32_t gainPath, int32_t coarseAtten, int32_t mediumAtten,
                                                   uint8_t fineAttenX1, uint8_t fineAttenX0p1,
                                                   uint32_t* offsetDacNullCode, qxVelmarCal_Status* status);
int32_t qxVelmarCal_CalDataGetGainDacCode(uint64_t session, uint32_t* gainDacCode,
                                          qxVelmarCal_Status* status);
/* In decibels. */
int32_t qxVelmarCal_GetWorstCaseFullScaleACAttenuation(uint64_t session,
                                                       double* worstCaseFullScaleACAttenuation,
                                                       qxVelmarCal_Status* status);

#ifdef __cplusplus
}
#endif

#endif
