/*
 * Keeps the board methods as one macro table that produces no code until it is expanded. An
 * expansion hands in three macros, one for each kind of row, and each row calls the macro for its
 * kind; the macros after the table cover declarations, overrides, wire signatures and numbers. The
 * table is expanded twice below, into named numbers and into an array in row order.
 * KernelCommands.h expands it again for the directions and stops the build when a number from 0x01
 * to 0x60 has no row or a row's number lies above 0x60, so a new highest number also needs a
 * larger kLastBoardMethod.
 */
#pragma once

#include <cstdint>

#include "boardInterface/KernelSettingRecords.h"
#include "boardInterface/VelmarDriverRecords.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/driverProxy/BoardCapabilities.h"
#include "hardware/driverProxy/CalibrationInfo.h"

// The board methods of the kernel driver (command type 0x01), written once: the driver's operation
// interface, both board proxies and the kernel-driver interface declare their methods from this list, the
// command numbers take their direction from it, and the simulated device checks its method table against
// it. One row per method, in the interface's slot order; `tStatus` is the platform status of the class that
// expands the list. Every row starts with the method's number, its interface name, its name, the direction
// of its command (`Direction` of KernelCommands.h) and what it does on the board. The interface name is the
// one the kernel driver's interface documents (`driverMethodNN` where it gives the method no other name);
// the driver's code declares, implements and calls the method only by its name, which says what it does:
//
//   METHOD(number, interfaceName, name, direction, purpose, result, (parameters), (arguments)): the kernel
//       takes the driver's values as they are, so the proxy passes them through.
//   CONVERTED(number, interfaceName, name, direction, purpose, result, (parameters), wireResult,
//       (wireParameters)): the real proxy converts (ratios, whole seconds, tenths of a degree, password
//       hashes) between the driver's signature and the kernel's.
//   WIRE_ONLY(number, interfaceName, name, direction, purpose, wireResult, (wireParameters)): a kernel
//       method that the driver never calls.
//
// Notes on single rows: 0x06, 0x07, 0x08 and 0x10 send passwords only as their CityHash32, and a null
// password is -52005 without a request; 0x0C sends the time in rounded whole seconds and the temperature
// in tenths truncated toward zero; in 0x36 and 0x38 the status stands before the flag, as in the kernel's
// block; 0x2D leaves the caller's record as it was when nothing is delivered. The direction is the
// kernel's, whichever way the blocks flow: a written method still receives an output block.
#define QX_VELMAR_KERNEL_METHODS(METHOD, CONVERTED, WIRE_ONLY)                                               \
    CONVERTED(0x01, readTemperature, readTemperature, kRead, "reads the board temperature", double,          \
              (std::uint32_t value, tStatus & status), void,                                                 \
              (std::uint32_t value, std::int32_t & numerator, std::int32_t & denominator, tStatus & status)) \
    CONVERTED(0x02, driverMethod02, readPowerReading, kRead, "reads the board's power reading", double,      \
              (std::uint32_t value, tStatus & status), void,                                                 \
              (std::uint32_t value, std::int32_t & numerator, std::int32_t & denominator, tStatus & status)) \
    METHOD(0x03, driverMethod03, runSelfTest, kReadWrite,                                                    \
           "runs the board's self test; also sent before the generation state is read", void,                \
           (tStatus & status), (status))                                                                     \
    METHOD(0x04, driverMethod04, resetBoard, kReadWrite,                                                     \
           "resets the device, under the FPGA download reservation", void, (tStatus & status), (status))     \
    CONVERTED(0x05, driverMethod05, readCalibrationInfo, kRead,                                              \
              "reads the calibration times and temperature", void,                                           \
              (CalibrationInfo & info, tStatus & status), void, (Method05Record & record, tStatus & status)) \
    CONVERTED(0x06, driverMethod06, writeExternalCalibrationVerificationTime, kReadWrite,                    \
              "writes the external-calibration verification time", void,                                     \
              (const AbsoluteTime& time, const char* password, tStatus& status), void,                       \
              (std::int64_t seconds, std::uint32_t passwordHash, tStatus & status))                          \
    CONVERTED(0x07, driverMethod07, writeExternalCalibrationDueDate, kReadWrite,                             \
              "writes the external-calibration due date", void,                                              \
              (const AbsoluteTime& time, const char* password, tStatus& status), void,                       \
              (std::int64_t seconds, std::uint32_t passwordHash, tStatus & status))                          \
    CONVERTED(0x08, changeCalibrationPassword, changeCalibrationPassword, kReadWrite,                        \
              "changes the calibration password", void,                                                      \
              (const char* currentPassword, const char* newPassword, tStatus& status), void,                 \
              (std::uint32_t currentPasswordHash, std::uint32_t newPasswordHash, tStatus & status))          \
    METHOD(0x09, driverMethod09, isSelfCalibrationAreaCorrupt, kRead,                                        \
           "tells whether the self-calibration area is corrupt", bool, (tStatus & status), (status))         \
    METHOD(0x0A, getSelfCalibrationDataSize, getSelfCalibrationDataSize, kRead,                              \
           "reads the size of the self-calibration area", std::uint32_t, (tStatus & status), (status))       \
    METHOD(0x0B, readSelfCalibrationData, readSelfCalibrationData, kRead, "reads the self-calibration area", \
           std::uint32_t, (void* buffer, std::uint32_t size, tStatus& status), (buffer, size, status))       \
    CONVERTED(0x0C, writeSelfCalibrationData, writeSelfCalibrationData, kReadWrite,                          \
              "writes the self-calibration area with its time and temperature", void,                        \
              (const void* data, std::uint32_t size, const AbsoluteTime& time, double temperature,           \
               tStatus& status),                                                                             \
              void,                                                                                          \
              (const void* data, std::uint32_t size, std::int64_t seconds, std::int32_t temperatureTenths,   \
               tStatus& status))                                                                             \
    METHOD(0x0D, driverMethod0D, isExternalCalibrationAreaCorrupt, kRead,                                    \
           "tells whether the external-calibration area is corrupt", bool, (tStatus & status), (status))     \
    METHOD(0x0E, getExternalCalibrationDataSize, getExternalCalibrationDataSize, kRead,                      \
           "reads the size of the external-calibration area", std::uint32_t, (tStatus & status), (status))   \
    METHOD(0x0F, readExternalCalibrationData, readExternalCalibrationData, kRead,                            \
           "reads the external-calibration area", std::uint32_t,                                             \
           (void* buffer, std::uint32_t size, tStatus& status), (buffer, size, status))                      \
    CONVERTED(0x10, writeExternalCalibrationData, writeExternalCalibrationData, kReadWrite,                  \
              "writes the external-calibration area", void,                                                  \
              (const void* data, std::uint32_t size, const char* password, tStatus& status), void,           \
              (const void* data, std::uint32_t size, std::uint32_t passwordHash, tStatus& status))           \
    METHOD(0x11, driverMethod11, isUserDataAreaCorrupt, kRead,                                               \
           "tells whether the user-data area is corrupt", bool, (tStatus & status), (status))                \
    METHOD(0x12, getUserDataSize, getUserDataSize, kRead, "reads the size of the user-data area",            \
           std::uint32_t, (tStatus & status), (status))                                                      \
    METHOD(0x13, readUserData, readUserData, kRead, "reads the user-data area", std::uint32_t,               \
           (void* buffer, std::uint32_t size, tStatus& status), (buffer, size, status))                      \
    METHOD(0x14, writeUserData, writeUserData, kReadWrite, "writes the user-data area", void,                \
           (const void* data, std::uint32_t size, tStatus& status), (data, size, status))                    \
    METHOD(0x15, driverMethod15, writeBoardSettings, kReadWrite, "writes the board-level settings record",   \
           void, (const Method15Settings& settings, tStatus& status), (settings, status))                    \
    METHOD(0x16, driverMethod16, applyWrittenSettings, kWrite,                                               \
           "applies the settings written since the last call", void, (tStatus & status), (status))           \
    METHOD(0x17, driverMethod17, readRegister, kRead, "reads a register (debugging)", std::uint32_t,         \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x18, driverMethod18, writeRegister, kWrite, "writes a register (debugging)", void,               \
           (std::uint32_t value, std::uint32_t value2, tStatus & status), (value, value2, status))           \
    METHOD(0x19, driverMethod19, readEeprom, kRead, "reads the EEPROM (debugging)", void,                    \
           (std::uint32_t value, void* buffer, std::uint32_t size, tStatus& status),                         \
           (value, buffer, size, status))                                                                    \
    METHOD(0x1A, driverMethod1A, writeEeprom, kWrite, "writes the EEPROM (debugging)", void,                 \
           (std::uint32_t value, const void* data, std::uint32_t size, tStatus& status),                     \
           (value, data, size, status))                                                                      \
    METHOD(0x1B, driverMethod1B, writeAnalogFrontEnd, kWrite, "writes a channel's analog front-end record",  \
           void, (std::uint32_t channel, const AnalogFrontEndRecord& settings, tStatus& status),             \
           (channel, settings, status))                                                                      \
    METHOD(0x1C, driverMethod1C, readAnalogFrontEnd, kRead, "reads a channel's analog front-end record",     \
           void, (std::uint32_t channel, AnalogFrontEndRecord & settings, tStatus & status),                 \
           (channel, settings, status))                                                                      \
    METHOD(0x1D, driverMethod1D, selectCalibrationAdcPath, kWrite, "selects the calibration ADC path", void, \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x1E, driverMethod1E, formatNonvolatileMemory, kReadWrite, "formats the nonvolatile memory",      \
           void, (tStatus & status), (status))                                                               \
    METHOD(0x1F, driverMethod1F, writeVoltageReferenceDac, kWrite,                                           \
           "writes the voltage-reference adjustment DAC", void, (std::uint16_t value, tStatus & status),     \
           (value, status))                                                                                  \
    METHOD(0x20, driverMethod20, readVoltageReferenceDac, kRead,                                             \
           "reads the voltage-reference adjustment DAC", void, (std::uint16_t & value, tStatus & status),    \
           (value, status))                                                                                  \
    METHOD(0x21, driverMethod21, writeReferenceClockRecord, kWrite,                                          \
           "writes the reference-clock record (phase/frequency DAC and source)", void,                       \
           (const Method21Settings& settings, tStatus& status), (settings, status))                          \
    METHOD(0x22, driverMethod22, readReferenceClockRecord, kRead, "reads the reference-clock record", void,  \
           (Method21Settings & settings, tStatus & status), (settings, status))                              \
    METHOD(0x23, driverMethod23, readCalibrationAdc, kRead, "reads the calibration ADC", std::uint32_t,      \
           (tStatus & status), (status))                                                                     \
    METHOD(0x24, driverMethod24, writeFixedDacValue, kWrite, "writes an instance's fixed DAC value", void,   \
           (std::uint32_t instance, std::uint16_t value, tStatus & status), (instance, value, status))       \
    METHOD(                                                                                                  \
        0x25, driverMethod25, selectDataPath, kWrite,                                                        \
        "selects an instance's data path and frequency-list mode", void,                                     \
        (std::uint32_t instance, const qxvelmarkbdtypes::FpgaPathSelectSettings& settings, tStatus& status), \
        (instance, settings, status))                                                                        \
    METHOD(0x26, driverMethod26, writeOscillatorBlock, kWrite, "writes an instance's oscillator block",      \
           void, (std::uint32_t value, const Method26Settings& settings, tStatus& status),                   \
           (value, settings, status))                                                                        \
    METHOD(0x27, writeNcoBuffer, writeNcoBuffer, kWrite, "writes an instance's NCO waveform table", void,    \
           (std::uint32_t instance, const std::uint32_t* words, std::uint32_t count, tStatus& status),       \
           (instance, words, count, status))                                                                 \
    METHOD(0x28, driverMethod28, startNco, kWrite, "starts an instance's NCO", void,                         \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x29, driverMethod29, stopNco, kWrite, "stops an instance's NCO", void,                           \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x2A, sendSoftwareTrigger, sendSoftwareTrigger, kWrite, "sends a software trigger", void,         \
           (std::uint32_t value, std::uint32_t value2, tStatus & status), (value, value2, status))           \
    METHOD(0x5E, driverMethod5E, readGenerationState, kRead, "reads the generation state of an instance",    \
           std::uint32_t, (std::uint32_t value, tStatus & status), (value, status))                          \
    METHOD(0x2B, driverMethod2B, writeDigitalCorrection, kWrite,                                             \
           "writes an instance's digital correction (gain and offset)", void,                                \
           (std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& settings,             \
            tStatus& status),                                                                                \
           (instance, settings, status))                                                                     \
    METHOD(0x2C, driverMethod2C, writeValueAndFlag, kWrite,                                                  \
           "writes a value and a flag; the driver never calls it", void,                                     \
           (std::uint32_t value, std::uint8_t flag, tStatus & status), (value, flag, status))                \
    METHOD(0x2D, driverMethod2D, readBoardCapabilities, kRead, "reads the board capabilities record", void,  \
           (BoardCapabilities & capabilities, tStatus & status), (capabilities, status))                     \
    METHOD(0x2E, driverMethod2E, prepareReferenceClockWrite, kWrite,                                         \
           "sent before every write of the reference-clock record", void, (tStatus & status), (status))      \
    METHOD(0x4C, driverMethod4C, markSettingsUnverified, kWrite,                                             \
           "marks the committed settings as no longer verified", void, (tStatus & status), (status))         \
    METHOD(0x2F, driverMethod2F, readSelfCalibrationCounter, kRead,                                          \
           "reads the self-calibration counter; a change means new self-calibration data", std::uint32_t,    \
           (tStatus & status), (status))                                                                     \
    METHOD(0x30, driverMethod30, openCalibrationSession, kWrite,                                             \
           "opens the board for a calibration session", void, (tStatus & status), (status))                  \
    METHOD(0x31, driverMethod31, closeCalibrationSession, kWrite, "closes the board's calibration session",  \
           void, (tStatus & status), (status))                                                               \
    METHOD(0x32, prepareGenerationInstance, prepareGenerationInstance, kWrite,                               \
           "prepares a generation instance", void, (std::uint32_t instance, tStatus & status),               \
           (instance, status))                                                                               \
    METHOD(0x33, driverMethod33, unprepareGenerationInstance, kWrite,                                        \
           "undoes the preparation of a generation instance", void,                                          \
           (std::uint32_t instance, tStatus & status), (instance, status))                                   \
    METHOD(0x48, driverMethod48, endEngineReset, kWrite, "ends a reset, sent to every engine", void,         \
           (std::uint32_t instance, tStatus & status), (instance, status))                                   \
    METHOD(0x34, startGenerationInstance, startGenerationInstance, kWrite, "starts a generation instance",   \
           void, (std::uint32_t instance, tStatus & status), (instance, status))                             \
    METHOD(0x35, stopGenerationInstance, stopGenerationInstance, kWrite, "stops a generation instance",      \
           void, (std::uint32_t instance, tStatus & status), (instance, status))                             \
    METHOD(0x4B, driverMethod4B, isFrequencyListStopped, kRead,                                              \
           "tells whether an instance's frequency list has stopped running", bool,                           \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x5B, driverMethod5B, writeTriggerSyncRecord, kWrite, "writes one trigger-and-sync record", void, \
           (std::uint32_t index, const qxvelmarkbdtypes::TriggerSyncSettings& settings, tStatus& status),    \
           (index, settings, status))                                                                        \
    METHOD(0x4D, driverMethod4D, configureLockstepDivisor, kWrite, "configures the lockstep divisor", void,  \
           (std::uint32_t value, std::uint32_t value2, std::uint32_t value3, tStatus & status),              \
           (value, value2, value3, status))                                                                  \
    METHOD(0x4E, driverMethod4E, runFirstLockstepStep, kWrite, "runs the first lockstep step", void,         \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x4F, driverMethod4F, runSecondLockstepStep, kWrite, "runs the second lockstep step", void,       \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x50, driverMethod50, runThirdLockstepStep, kWrite, "runs the third lockstep step", void,         \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x51, driverMethod51, readLockstepClockCounts, kReadWrite, "reads the lockstep clock counts",     \
           void,                                                                                             \
           (std::uint32_t value, std::uint32_t value2, Method51Words & first, Method51Words & second,        \
            std::uint64_t & third, tStatus & status),                                                        \
           (value, value2, first, second, third, status))                                                    \
    METHOD(0x5C, driverMethod5C, adjustLockstepDelay, kWrite, "adjusts the lockstep delay", void,            \
           (std::uint32_t value, std::uint32_t value2, std::uint32_t value3, tStatus & status),              \
           (value, value2, value3, status))                                                                  \
    METHOD(0x36, driverMethod36, readWaveformMemoryGeometry, kRead,                                          \
           "reads the waveform engine's memory geometry", void,                                              \
           (std::uint32_t instance, HWTraitsRecord & traits, tStatus & status, std::uint8_t refresh),        \
           (instance, traits, status, refresh))                                                              \
    METHOD(0x37, driverMethod37, writeWaveformGenerationSettings, kWrite,                                    \
           "writes the waveform engine's generation settings", void,                                         \
           (std::uint32_t instance, const GenerationSettingsBlock& settings, tStatus& status),               \
           (instance, settings, status))                                                                     \
    METHOD(0x38, driverMethod38, configureWaveformEngine, kWrite, "configures the waveform engine", void,    \
           (std::uint32_t value, tStatus & status, std::uint8_t flag), (value, status, flag))                \
    METHOD(0x39, driverMethod39, initiateWaveformEngine, kWrite, "initiates the waveform engine", void,      \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x3A, driverMethod3A, abortWaveformEngine, kWrite, "aborts the waveform engine", void,            \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x3B, driverMethod3B, resetWaveformEngine, kWrite, "resets the waveform engine", void,            \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x3C, driverMethod3C, isWaveformEngineDone, kRead, "tells whether the waveform engine is done",   \
           void, (std::uint32_t value, bool& flag, tStatus& status), (value, flag, status))                  \
    METHOD(0x3D, driverMethod3D, isWaveformEngineOutOfData, kRead,                                           \
           "tells whether the waveform engine ran out of data", void,                                        \
           (std::uint32_t value, bool& flag, tStatus& status), (value, flag, status))                        \
    METHOD(0x3E, driverMethod3E, startWaveformTransfer, kWrite, "starts a waveform transfer", void,          \
           (std::uint32_t instance, const TransferRequestBlock& request, tStatus& status),                   \
           (instance, request, status))                                                                      \
    METHOD(0x3F, driverMethod3F, isWaveformTransferDone, kRead,                                              \
           "tells whether the waveform transfer is done", void,                                              \
           (std::uint32_t value, bool& flag, tStatus& status), (value, flag, status))                        \
    METHOD(0x60, driverMethod60, sendReservedWaveformCommand, kWrite,                                        \
           "sends a reserved waveform-engine command", void, (std::uint32_t value, tStatus & status),        \
           (value, status))                                                                                  \
    METHOD(0x40, driverMethod40, resetWaveformStreamPosition, kWrite, "resets the waveform stream position", \
           void, (std::uint32_t value, tStatus & status), (value, status))                                   \
    METHOD(0x41, driverMethod41, readWaveformStreamFreeWords, kRead,                                         \
           "reads the free words of the waveform stream", std::uint64_t,                                     \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x42, driverMethod42, writeChannelRecord, kWrite,                                                 \
           "writes a channel's record (front end and first engine block)", void,                             \
           (std::uint32_t value, const Method42Settings& settings, tStatus& status),                         \
           (value, settings, status))                                                                        \
    METHOD(0x43, driverMethod43, setFrequencyListTriggerMode, kWrite,                                        \
           "sets the frequency list's trigger mode", void,                                                   \
           (std::uint32_t value, std::uint32_t value2, tStatus & status), (value, value2, status))           \
    METHOD(0x44, driverMethod44, writeFrequencyList, kWrite,                                                 \
           "writes the frequency list (address, count and start phase)", void,                               \
           (std::uint32_t value, std::uint64_t value2, std::uint32_t value3, std::uint32_t value4,           \
            tStatus & status),                                                                               \
           (value, value2, value3, value4, status))                                                          \
    METHOD(0x45, driverMethod45, startFrequencyList, kWrite, "starts the frequency list", void,              \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x46, driverMethod46, stopFrequencyList, kWrite, "stops the frequency list", void,                \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x47, driverMethod47, writeInstanceSettingsRecord, kWrite,                                        \
           "writes an instance settings record; the driver never calls it", void,                            \
           (std::uint32_t value, const Method47Settings& settings, tStatus& status),                         \
           (value, settings, status))                                                                        \
    METHOD(0x52, driverMethod52, readTemperatureSensor, kRead, "reads a temperature sensor", std::uint32_t,  \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x53, driverMethod53, readTemperatureSensorLimits, kRead, "reads a temperature sensor's limits",  \
           void, (std::uint32_t value, Method53Settings & settings, tStatus & status),                       \
           (value, settings, status))                                                                        \
    METHOD(0x54, driverMethod54, writeTemperatureSensorLimits, kWrite,                                       \
           "writes a temperature sensor's limits", void,                                                     \
           (std::uint32_t value, const Method53Settings& settings, tStatus& status),                         \
           (value, settings, status))                                                                        \
    METHOD(0x55, tryReserveFpgaDownload, tryReserveFpgaDownload, kWrite,                                     \
           "tries to reserve the FPGA download", bool, (tStatus & status), (status))                         \
    METHOD(0x56, driverMethod56, releaseFpgaDownload, kWrite, "releases the FPGA download reservation",      \
           void, (tStatus & status), (status))                                                               \
    METHOD(0x57, tryReserveWaveformWrite, tryReserveWaveformWrite, kWrite,                                   \
           "tries to reserve the waveform write", bool, (tStatus & status), (status))                        \
    METHOD(0x58, driverMethod58, releaseWaveformWrite, kWrite, "releases the waveform write reservation",    \
           void, (tStatus & status), (status))                                                               \
    METHOD(0x59, driverMethod59, announceGenerationChannel, kWrite,                                          \
           "sent for every channel when a generation session opens the board", void,                         \
           (std::uint32_t value, tStatus & status), (value, status))                                         \
    METHOD(0x5A, readFirmwareInfo, readFirmwareInfo, kRead, "reads the firmware information", void,          \
           (FirmwareInfo & info, tStatus & status), (info, status))                                          \
    METHOD(0x5D, driverMethod5D, readConnectorDelay, kRead, "reads an instance's connector delay reading",   \
           void, (std::uint32_t value, Method5DRecord & record, tStatus & status), (value, record, status))  \
    METHOD(0x5F, driverMethod5F, finishSettingsUpdate, kRead,                                                \
           "completes a settings update; also ends a board reset", void, (tStatus & status), (status))       \
    WIRE_ONLY(0x49, driverMethod49, kernelOnlyMethod49, kWrite,                                              \
              "exists in the kernel only; no operation sends it", void, (tStatus & status))                  \
    WIRE_ONLY(0x4A, driverMethod4A, kernelOnlyMethod4A, kWrite,                                              \
              "exists in the kernel only; no operation sends it", void, (tStatus & status))

// Row macros shared by the places that expand the list.
#define QX_KERNEL_NONE(...)
// Declares the driver's signature and fits METHOD and CONVERTED rows alike, because what follows
// the parameters falls into the variadic part. The parameter list is one macro argument, since
// commas inside its parentheses don't split it, and it keeps those parentheses: row 0x17 becomes
// `virtual std::uint32_t readRegister(std::uint32_t value, tStatus & status) = 0;`. A WIRE_ONLY
// row would also fit and would become an operation of the interface; passing QX_KERNEL_NONE for
// that kind drops its rows, as that macro expands to nothing.
#define QX_KERNEL_PURE_VIRTUAL(number, interfaceName, name, direction, purpose, result, parameters, ...) \
    virtual result name parameters = 0;
// Declares the same signature as QX_KERNEL_PURE_VIRTUAL, from the same slots, so base and derived
// class change together when a row changes. With `override` the compiler rejects a row for which
// the base class has no matching virtual method, for example when the two classes expand different
// kinds of rows. It only declares: the bodies are written or generated separately, and a body that
// still has the old parameters no longer matches a declaration and fails to compile. Row 0x05
// gives `void readCalibrationInfo(CalibrationInfo & info, tStatus & status) override;`.
#define QX_KERNEL_OVERRIDE(number, interfaceName, name, direction, purpose, result, parameters, ...) \
    result name parameters override;
// For METHOD rows, where the wire signature is the driver's own. It has exactly eight parameters
// and no variadic part, so a CONVERTED row (nine arguments) or a WIRE_ONLY row (seven) given to it
// stops the preprocessor instead of declaring the wrong signature. The last slot, the parameter
// names in parentheses, is not needed for a declaration but must be accepted; it lets another
// expansion write a forwarding call, as `name arguments` gives `writeRegister(value, value2,
// status)` for row 0x18.
#define QX_KERNEL_WIRE_SAME(number, interfaceName, name, direction, purpose, result, parameters, arguments) \
    result name parameters;
// For CONVERTED rows: skips the driver's result and parameters and declares the kernel's from the
// last two slots. Row 0x06 gives `void writeExternalCalibrationVerificationTime(std::int64_t
// seconds, std::uint32_t passwordHash, tStatus & status);`, where the driver's side has an
// AbsoluteTime and a text. The result can differ as well: 0x01 answers a double to the driver, but
// void on the wire, with the ratio in numerator and denominator. Both forms bear the same name,
// and their parameter types differ in each converted row, so they can stand as overloads in one
// scope.
#define QX_KERNEL_WIRE_CONVERTED(number, interfaceName, name, direction, purpose, result, parameters, \
                                 wireResult, wireParameters)                                          \
    wireResult name wireParameters;
// For WIRE_ONLY rows, which have seven slots because there is no driver signature to list; row
// 0x49 gives `void kernelOnlyMethod49(tStatus & status);`. The two rows of this kind can't simply
// be dropped as uncalled: the direction table would then hold kNone at 0x49 and 0x4A, and the
// check in KernelCommands.h would stop the build.
#define QX_KERNEL_WIRE_ONLY(number, interfaceName, name, direction, purpose, wireResult, wireParameters) \
    wireResult name wireParameters;
// Takes the first slot and lets the variadic part swallow the rest, so it suits the three kinds of
// row. The comma belongs to the expansion because rows follow one another without a separator; the
// one left after the last row is allowed in a braced list. Entries keep the row order, which is
// not numeric: 0x2A is at index 41, 0x5E at 42 and 0x2B at 43, so an index must not be taken for a
// method number. The braces also reject a number that doesn't fit in 8 bits.
#define QX_KERNEL_NUMBER(number, ...) number,
// Uses the third slot, the name, and not the interface name: 0x56 is known as releaseFpgaDownload,
// and no constant driverMethod56 comes into being. Variables can't be overloaded, so two rows with
// the same name fail to compile here even if their parameters differ. `inline` gives the constant
// one definition across all translation units that include the header.
#define QX_KERNEL_NAMED_NUMBER(number, interfaceName, name, ...) inline constexpr std::uint8_t name = number;

// The number of each board method under its name, for code that speaks of a method rather than calls it
// (command numbers, recorded requests): `kernelMethods::writeTriggerSyncRecord` is 0x5B.
namespace qxVelmarQXFgenPlugin::kernelMethods {

// One macro serves for the three kinds because their rows begin with the same three slots, so the
// kernel-only methods get constants as well. The signatures are discarded in this expansion, which
// is why tStatus need not be declared at this point. The constants bear the names of the methods
// themselves; inside a class that declares those methods, the unqualified name finds the method,
// so write `kernelMethods::` there. As an example,
// `kernelCommands::board(kernelMethods::writeTriggerSyncRecord)` looks up kWrite for 0x5B and
// gives 0x4020015B.
QX_VELMAR_KERNEL_METHODS(QX_KERNEL_NAMED_NUMBER, QX_KERNEL_NAMED_NUMBER, QX_KERNEL_NAMED_NUMBER)

}  // namespace qxVelmarQXFgenPlugin::kernelMethods

namespace qxVelmarQXFgenPlugin::kernelCommands {

// The numbers of the board methods, in the list's order.
inline constexpr std::uint8_t kListedBoardMethods[] = {
    QX_VELMAR_KERNEL_METHODS(QX_KERNEL_NUMBER, QX_KERNEL_NUMBER, QX_KERNEL_NUMBER)};

}  // namespace qxVelmarQXFgenPlugin::kernelCommands
