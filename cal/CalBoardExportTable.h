/*
 * Keeps the board operations in one list of rows, from which both their C++ declarations and the
 * exported C functions are generated, so the two signatures cannot drift apart. The macro passed
 * in as X decides what a row turns into. In this header X makes a declaration; the source file
 * that defines the operations passes another X, which makes an exported function that hands its
 * arguments to the operation. A new export therefore takes one row here and one definition in
 * namespace calBoard with the same parameter types.
 */
#pragma once

#include <cstdint>

#include "api/include/qxVelmarCal.h"

// The board-level calibration exports, written once: the part of the name after "qxVelmarCal_", the
// parameter list and the arguments it passes on. Each export runs the operation of the same name in
// namespace calBoard, declared below and defined in CalBoardExports.cpp.
// clang-format off
#define QX_CAL_BOARD_EXPORTS(X)                                                                                \
    X(WriteCalAdcPathSelect, (uint64_t session, uint32_t pathSelect, qxVelmarCal_Status* status),             \
      (session, pathSelect, status))                                                                         \
    X(DebugReadRegister, (uint64_t session, uint32_t address, uint32_t* data, qxVelmarCal_Status* status),    \
      (session, address, data, status))                                                                      \
    X(DebugWriteRegister, (uint64_t session, uint32_t address, uint32_t value, qxVelmarCal_Status* status),   \
      (session, address, value, status))                                                                     \
    X(DebugReadEEPROM,                                                                                        \
      (uint64_t session, uint32_t address, uint8_t* buffer, uint32_t count, qxVelmarCal_Status* status),     \
      (session, address, buffer, count, status))                                                             \
    X(DebugWriteEEPROM,                                                                                       \
      (uint64_t session, uint32_t address, const uint8_t* buffer, uint32_t count, qxVelmarCal_Status* status),\
      (session, address, buffer, count, status))                                                             \
    X(ReadAfeSettings,                                                                                        \
      (uint64_t session, const char* channelName, bool* outputEnabled, int32_t* filterType, int32_t* gainPath,\
       int32_t* coarseAtten, int32_t* mediumAtten, uint8_t* fineAttenX1, uint8_t* fineAttenX0p1,             \
       uint16_t* offset, qxVelmarCal_Status* status),                                                        \
      (session, channelName, outputEnabled, filterType, gainPath, coarseAtten, mediumAtten, fineAttenX1,     \
       fineAttenX0p1, offset, status))                                                                       \
    X(WriteOutputEnabled, (uint64_t session, const char* channelName, bool enabled, qxVelmarCal_Status* status),\
      (session, channelName, enabled, status))                                                               \
    X(SelectAfeFilterType,                                                                                    \
      (uint64_t session, const char* channelName, int32_t filterType, qxVelmarCal_Status* status),           \
      (session, channelName, filterType, status))                                                            \
    X(WriteAfeFilterEnable, (uint64_t session, const char* channelName, bool enable, qxVelmarCal_Status* status),\
      (session, channelName, enable, status))                                                                \
    X(WriteGainSettings,                                                                                      \
      (uint64_t session, const char* channelName, uint32_t gainPath, int32_t coarseAtten, int32_t mediumAtten,\
       uint8_t fineAttenX1, uint8_t fineAttenX0p1, qxVelmarCal_Status* status),                              \
      (session, channelName, gainPath, coarseAtten, mediumAtten, fineAttenX1, fineAttenX0p1, status))        \
    X(WriteOffsetDAC, (uint64_t session, const char* channelName, uint16_t code, qxVelmarCal_Status* status),  \
      (session, channelName, code, status))                                                                  \
    X(ReadDeviceTemperature,                                                                                  \
      (uint64_t session, uint32_t sensorIndex, double* temperature, qxVelmarCal_Status* status),             \
      (session, sensorIndex, temperature, status))                                                           \
    X(ReadDevicePower, (uint64_t session, uint32_t measurementIndex, double* power, qxVelmarCal_Status* status),\
      (session, measurementIndex, power, status))                                                            \
    X(WriteVoltageRefAdjust, (uint64_t session, uint16_t value, qxVelmarCal_Status* status),                  \
      (session, value, status))                                                                              \
    X(ReadVoltageRefAdjust, (uint64_t session, uint16_t* voltageRefAdjust, qxVelmarCal_Status* status),       \
      (session, voltageRefAdjust, status))                                                                   \
    X(SelectRefClockSource, (uint64_t session, uint32_t source, qxVelmarCal_Status* status),                  \
      (session, source, status))                                                                             \
    X(WritePhaseFrequencyDAC, (uint64_t session, uint16_t value, qxVelmarCal_Status* status),                 \
      (session, value, status))                                                                              \
    X(ReadPhaseFrequencyDAC, (uint64_t session, uint16_t* dacValue, qxVelmarCal_Status* status),              \
      (session, dacValue, status))                                                                           \
    X(ReadCalADC, (uint64_t session, uint32_t* adcValue, qxVelmarCal_Status* status),                         \
      (session, adcValue, status))                                                                           \
    X(WriteFixedDacValue, (uint64_t session, uint16_t value, qxVelmarCal_Status* status),                     \
      (session, value, status))                                                                              \
    X(SelectChannelDataSource, (uint64_t session, uint32_t source, qxVelmarCal_Status* status),               \
      (session, source, status))                                                                             \
    X(FormatNonvolatileMemory, (uint64_t session, qxVelmarCal_Status* status), (session, status))
// clang-format on

namespace qxVelmarQXFgenPlugin::calBoard {

// A row's own parentheses become those of the function: the WriteVoltageRefAdjust row turns into
// std::int32_t WriteVoltageRefAdjust(uint64_t session, uint16_t value, qxVelmarCal_Status*
// status). Commas inside parentheses do not separate macro arguments, which is why a list of nine
// parameters still travels as one item and why the parentheses in the rows must stay. The argument
// list plays no part in a declaration, but the macro has to accept it because each row passes
// three items.
#define QX_CAL_BOARD_OPERATION(name, parameters, arguments) std::int32_t name parameters;
// If a parameter type is changed in a row but not in the definition, the definition becomes a
// separate overload; the exported function still calls the declared one and the link fails. The
// order inside a row is less well guarded: address and value of DebugWriteRegister are both
// uint32_t, so swapping them in the argument list alone would compile and exchange them. The
// helper macro is undefined straight after its use, while the row list stays defined, because the
// exports are generated from it later.
QX_CAL_BOARD_EXPORTS(QX_CAL_BOARD_OPERATION)
#undef QX_CAL_BOARD_OPERATION

}  // namespace qxVelmarQXFgenPlugin::calBoard
