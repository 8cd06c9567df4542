#pragma once

#include <cstdint>

#include "boardInterface/KernelSettingRecords.h"
#include "boardInterface/VelmarDriverRecords.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/driverProxy/BoardCapabilities.h"
#include "hardware/driverProxy/CalibrationInfo.h"

// The board methods of the kernel driver (command type 0x01), written once: the driver's operation
// interface, both board proxies and the kernel-driver interface declare their methods from this list, and
// the simulated device checks its method table against it. One row per method, in the interface's slot
// order; `tStatus` is the platform status of the class that expands the list.
//
//   METHOD(number, name, result, (parameters), (arguments)): the kernel takes the driver's values as
//       they are, so the proxy passes them through.
//   CONVERTED(number, name, result, (parameters), wireResult, (wireParameters)): the real proxy converts
//       (ratios, whole seconds, tenths of a degree, password hashes) between the driver's signature and
//       the kernel's.
//   WIRE_ONLY(number, name, wireResult, (wireParameters)): a kernel method that the driver never calls.
//
// Notes on single rows: 0x06, 0x07, 0x08 and 0x10 send passwords only as their CityHash32, and a null
// password is -52005 without a request; 0x0C sends the time in rounded whole seconds and the temperature
// in tenths truncated toward zero; in 0x36 and 0x38 the status stands before the flag, as in the kernel's
// block; 0x2D leaves the caller's record as it was when nothing is delivered.
#define QX_VELMAR_KERNEL_METHODS(METHOD, CONVERTED, WIRE_ONLY)                                               \
    CONVERTED(0x01, readTemperature, double, (std::uint32_t value, tStatus & status), void,                  \
              (std::uint32_t value, std::int32_t & numerator, std::int32_t & denominator, tStatus & status)) \
    CONVERTED(0x02, driverMethod02, double, (std::uint32_t value, tStatus & status), void,                   \
              (std::uint32_t value, std::int32_t & numerator, std::int32_t & denominator, tStatus & status)) \
    METHOD(0x03, driverMethod03, void, (tStatus & status), (status))                                         \
    METHOD(0x04, driverMethod04, void, (tStatus & status), (status))                                         \
    CONVERTED(0x05, driverMethod05, void, (CalibrationInfo & info, tStatus & status), void,                  \
              (Method05Record & record, tStatus & status))                                                   \
    CONVERTED(0x06, driverMethod06, void, (const AbsoluteTime& time, const char* password, tStatus& status), \
              void, (std::int64_t seconds, std::uint32_t passwordHash, tStatus & status))                    \
    CONVERTED(0x07, driverMethod07, void, (const AbsoluteTime& time, const char* password, tStatus& status), \
              void, (std::int64_t seconds, std::uint32_t passwordHash, tStatus & status))                    \
    CONVERTED(0x08, changeCalibrationPassword, void,                                                         \
              (const char* currentPassword, const char* newPassword, tStatus& status), void,                 \
              (std::uint32_t currentPasswordHash, std::uint32_t newPasswordHash, tStatus & status))          \
    METHOD(0x09, driverMethod09, bool, (tStatus & status), (status))                                         \
    METHOD(0x0A, getSelfCalibrationDataSize, std::uint32_t, (tStatus & status), (status))                    \
    METHOD(0x0B, readSelfCalibrationData, std::uint32_t,                                                     \
           (void* buffer, std::uint32_t size, tStatus& status), (buffer, size, status))                      \
    CONVERTED(0x0C, writeSelfCalibrationData, void,                                                          \
              (const void* data, std::uint32_t size, const AbsoluteTime& time, double temperature,           \
               tStatus& status),                                                                             \
              void,                                                                                          \
              (const void* data, std::uint32_t size, std::int64_t seconds, std::int32_t temperatureTenths,   \
               tStatus& status))                                                                             \
    METHOD(0x0D, driverMethod0D, bool, (tStatus & status), (status))                                         \
    METHOD(0x0E, getExternalCalibrationDataSize, std::uint32_t, (tStatus & status), (status))                \
    METHOD(0x0F, readExternalCalibrationData, std::uint32_t,                                                 \
           (void* buffer, std::uint32_t size, tStatus& status), (buffer, size, status))                      \
    CONVERTED(0x10, writeExternalCalibrationData, void,                                                      \
              (const void* data, std::uint32_t size, const char* password, tStatus& status), void,           \
              (const void* data, std::uint32_t size, std::uint32_t passwordHash, tStatus& status))           \
    METHOD(0x11, driverMethod11, bool, (tStatus & status), (status))                                         \
    METHOD(0x12, getUserDataSize, std::uint32_t, (tStatus & status), (status))                               \
    METHOD(0x13, readUserData, std::uint32_t, (void* buffer, std::uint32_t size, tStatus& status),           \
           (buffer, size, status))                                                                           \
    METHOD(0x14, writeUserData, void, (const void* data, std::uint32_t size, tStatus& status),               \
           (data, size, status))                                                                             \
    METHOD(0x15, driverMethod15, void, (const Method15Settings& settings, tStatus& status),                  \
           (settings, status))                                                                               \
    METHOD(0x16, driverMethod16, void, (tStatus & status), (status))                                         \
    METHOD(0x17, driverMethod17, std::uint32_t, (std::uint32_t value, tStatus & status), (value, status))    \
    METHOD(0x18, driverMethod18, void, (std::uint32_t value, std::uint32_t value2, tStatus & status),        \
           (value, value2, status))                                                                          \
    METHOD(0x19, driverMethod19, void,                                                                       \
           (std::uint32_t value, void* buffer, std::uint32_t size, tStatus& status),                         \
           (value, buffer, size, status))                                                                    \
    METHOD(0x1A, driverMethod1A, void,                                                                       \
           (std::uint32_t value, const void* data, std::uint32_t size, tStatus& status),                     \
           (value, data, size, status))                                                                      \
    METHOD(0x1B, driverMethod1B, void,                                                                       \
           (std::uint32_t channel, const AnalogFrontEndRecord& settings, tStatus& status),                   \
           (channel, settings, status))                                                                      \
    METHOD(0x1C, driverMethod1C, void,                                                                       \
           (std::uint32_t channel, AnalogFrontEndRecord & settings, tStatus & status),                       \
           (channel, settings, status))                                                                      \
    METHOD(0x1D, driverMethod1D, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x1E, driverMethod1E, void, (tStatus & status), (status))                                         \
    METHOD(0x1F, driverMethod1F, void, (std::uint16_t value, tStatus & status), (value, status))             \
    METHOD(0x20, driverMethod20, void, (std::uint16_t & value, tStatus & status), (value, status))           \
    METHOD(0x21, driverMethod21, void, (const Method21Settings& settings, tStatus& status),                  \
           (settings, status))                                                                               \
    METHOD(0x22, driverMethod22, void, (Method21Settings & settings, tStatus & status), (settings, status))  \
    METHOD(0x23, driverMethod23, std::uint32_t, (tStatus & status), (status))                                \
    METHOD(0x24, driverMethod24, void, (std::uint32_t instance, std::uint16_t value, tStatus & status),      \
           (instance, value, status))                                                                        \
    METHOD(                                                                                                  \
        0x25, driverMethod25, void,                                                                          \
        (std::uint32_t instance, const qxvelmarkbdtypes::FpgaPathSelectSettings& settings, tStatus& status), \
        (instance, settings, status))                                                                        \
    METHOD(0x26, driverMethod26, void,                                                                       \
           (std::uint32_t value, const Method26Settings& settings, tStatus& status),                         \
           (value, settings, status))                                                                        \
    METHOD(0x27, writeNcoBuffer, void,                                                                       \
           (std::uint32_t instance, const std::uint32_t* words, std::uint32_t count, tStatus& status),       \
           (instance, words, count, status))                                                                 \
    METHOD(0x28, driverMethod28, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x29, driverMethod29, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x2A, sendSoftwareTrigger, void, (std::uint32_t value, std::uint32_t value2, tStatus & status),   \
           (value, value2, status))                                                                          \
    METHOD(0x5E, driverMethod5E, std::uint32_t, (std::uint32_t value, tStatus & status), (value, status))    \
    METHOD(0x2B, driverMethod2B, void,                                                                       \
           (std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& settings,             \
            tStatus& status),                                                                                \
           (instance, settings, status))                                                                     \
    METHOD(0x2C, driverMethod2C, void, (std::uint32_t value, std::uint8_t flag, tStatus & status),           \
           (value, flag, status))                                                                            \
    METHOD(0x2D, driverMethod2D, void, (BoardCapabilities & capabilities, tStatus & status),                 \
           (capabilities, status))                                                                           \
    METHOD(0x2E, driverMethod2E, void, (tStatus & status), (status))                                         \
    METHOD(0x4C, driverMethod4C, void, (tStatus & status), (status))                                         \
    METHOD(0x2F, driverMethod2F, std::uint32_t, (tStatus & status), (status))                                \
    METHOD(0x30, driverMethod30, void, (tStatus & status), (status))                                         \
    METHOD(0x31, driverMethod31, void, (tStatus & status), (status))                                         \
    METHOD(0x32, prepareGenerationInstance, void, (std::uint32_t instance, tStatus & status),                \
           (instance, status))                                                                               \
    METHOD(0x33, driverMethod33, void, (std::uint32_t instance, tStatus & status), (instance, status))       \
    METHOD(0x48, driverMethod48, void, (std::uint32_t instance, tStatus & status), (instance, status))       \
    METHOD(0x34, startGenerationInstance, void, (std::uint32_t instance, tStatus & status),                  \
           (instance, status))                                                                               \
    METHOD(0x35, stopGenerationInstance, void, (std::uint32_t instance, tStatus & status),                   \
           (instance, status))                                                                               \
    METHOD(0x4B, driverMethod4B, bool, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x5B, driverMethod5B, void,                                                                       \
           (std::uint32_t index, const qxvelmarkbdtypes::TriggerSyncSettings& settings, tStatus& status),    \
           (index, settings, status))                                                                        \
    METHOD(0x4D, driverMethod4D, void,                                                                       \
           (std::uint32_t value, std::uint32_t value2, std::uint32_t value3, tStatus & status),              \
           (value, value2, value3, status))                                                                  \
    METHOD(0x4E, driverMethod4E, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x4F, driverMethod4F, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x50, driverMethod50, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x51, driverMethod51, void,                                                                       \
           (std::uint32_t value, std::uint32_t value2, Method51Words & first, Method51Words & second,        \
            std::uint64_t & third, tStatus & status),                                                        \
           (value, value2, first, second, third, status))                                                    \
    METHOD(0x5C, driverMethod5C, void,                                                                       \
           (std::uint32_t value, std::uint32_t value2, std::uint32_t value3, tStatus & status),              \
           (value, value2, value3, status))                                                                  \
    METHOD(0x36, driverMethod36, void,                                                                       \
           (std::uint32_t instance, HWTraitsRecord & traits, tStatus & status, std::uint8_t refresh),        \
           (instance, traits, status, refresh))                                                              \
    METHOD(0x37, driverMethod37, void,                                                                       \
           (std::uint32_t instance, const GenerationSettingsBlock& settings, tStatus& status),               \
           (instance, settings, status))                                                                     \
    METHOD(0x38, driverMethod38, void, (std::uint32_t value, tStatus & status, std::uint8_t flag),           \
           (value, status, flag))                                                                            \
    METHOD(0x39, driverMethod39, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x3A, driverMethod3A, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x3B, driverMethod3B, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x3C, driverMethod3C, void, (std::uint32_t value, bool& flag, tStatus& status),                   \
           (value, flag, status))                                                                            \
    METHOD(0x3D, driverMethod3D, void, (std::uint32_t value, bool& flag, tStatus& status),                   \
           (value, flag, status))                                                                            \
    METHOD(0x3E, driverMethod3E, void,                                                                       \
           (std::uint32_t instance, const TransferRequestBlock& request, tStatus& status),                   \
           (instance, request, status))                                                                      \
    METHOD(0x3F, driverMethod3F, void, (std::uint32_t value, bool& flag, tStatus& status),                   \
           (value, flag, status))                                                                            \
    METHOD(0x60, driverMethod60, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x40, driverMethod40, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x41, driverMethod41, std::uint64_t, (std::uint32_t value, tStatus & status), (value, status))    \
    METHOD(0x42, driverMethod42, void,                                                                       \
           (std::uint32_t value, const Method42Settings& settings, tStatus& status),                         \
           (value, settings, status))                                                                        \
    METHOD(0x43, driverMethod43, void, (std::uint32_t value, std::uint32_t value2, tStatus & status),        \
           (value, value2, status))                                                                          \
    METHOD(0x44, driverMethod44, void,                                                                       \
           (std::uint32_t value, std::uint64_t value2, std::uint32_t value3, std::uint32_t value4,           \
            tStatus & status),                                                                               \
           (value, value2, value3, value4, status))                                                          \
    METHOD(0x45, driverMethod45, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x46, driverMethod46, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x47, driverMethod47, void,                                                                       \
           (std::uint32_t value, const Method47Settings& settings, tStatus& status),                         \
           (value, settings, status))                                                                        \
    METHOD(0x52, driverMethod52, std::uint32_t, (std::uint32_t value, tStatus & status), (value, status))    \
    METHOD(0x53, driverMethod53, void, (std::uint32_t value, Method53Settings & settings, tStatus & status), \
           (value, settings, status))                                                                        \
    METHOD(0x54, driverMethod54, void,                                                                       \
           (std::uint32_t value, const Method53Settings& settings, tStatus& status),                         \
           (value, settings, status))                                                                        \
    METHOD(0x55, tryReserveFpgaDownload, bool, (tStatus & status), (status))                                 \
    METHOD(0x56, driverMethod56, void, (tStatus & status), (status))                                         \
    METHOD(0x57, tryReserveWaveformWrite, bool, (tStatus & status), (status))                                \
    METHOD(0x58, driverMethod58, void, (tStatus & status), (status))                                         \
    METHOD(0x59, driverMethod59, void, (std::uint32_t value, tStatus & status), (value, status))             \
    METHOD(0x5A, readFirmwareInfo, void, (FirmwareInfo & info, tStatus & status), (info, status))            \
    METHOD(0x5D, driverMethod5D, void, (std::uint32_t value, Method5DRecord & record, tStatus & status),     \
           (value, record, status))                                                                          \
    METHOD(0x5F, driverMethod5F, void, (tStatus & status), (status))                                         \
    WIRE_ONLY(0x49, driverMethod49, void, (tStatus & status))                                                \
    WIRE_ONLY(0x4A, driverMethod4A, void, (tStatus & status))

// Row macros shared by the places that expand the list.
#define QX_KERNEL_NONE(...)
#define QX_KERNEL_PURE_VIRTUAL(number, name, result, parameters, ...) virtual result name parameters = 0;
#define QX_KERNEL_OVERRIDE(number, name, result, parameters, ...) result name parameters override;
#define QX_KERNEL_WIRE_SAME(number, name, result, parameters, arguments) result name parameters;
#define QX_KERNEL_WIRE_CONVERTED(number, name, result, parameters, wireResult, wireParameters) \
    wireResult name wireParameters;
#define QX_KERNEL_WIRE_ONLY(number, name, wireResult, wireParameters) wireResult name wireParameters;
#define QX_KERNEL_NUMBER(number, ...) number,

namespace qxVelmarQXFgenPlugin::kernelCommands {

// The numbers of the board methods, in the list's order.
inline constexpr std::uint8_t kListedBoardMethods[] = {
    QX_VELMAR_KERNEL_METHODS(QX_KERNEL_NUMBER, QX_KERNEL_NUMBER, QX_KERNEL_NUMBER)};

}  // namespace qxVelmarQXFgenPlugin::kernelCommands
