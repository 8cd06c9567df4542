// The board-level calibration exports: registers, EEPROM, the channels' front ends, references, clock,
// sensors, the calibration ADC, the channels' fixed DAC value and data source, and formatting of the
// nonvolatile memory, each one operation of the session's board object.
#include <utility>

#include "cal/CalBoardExportTable.h"
#include "cal/CalExportCall.h"
#include "cal/CalValueChecks.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/HardwareErrors.h"
#include "qxVelmarCalData/InvalidSelector.h"

namespace qxVelmarQXFgenPlugin::calBoard {
namespace {

using calExport::onSession;
using calExport::requirePointer;

// These limits are the highest accepted values, not counts: with 4, the path selects 0 to 4 pass
// and 5 is refused.
constexpr std::uint32_t kLastCalAdcPathSelect = 4;
constexpr std::uint32_t kLastRefClockSource = 2;
// Equal to the clock limit in value only; each constant serves its own operation, so one can
// change without the other.
constexpr std::uint32_t kLastChannelDataSource = 2;
// Ambient, FPGA, DRAM, calibration circuit, analog front end.
constexpr std::uint32_t kLastTemperatureSensor = 4;

// Gives the session's own board by reference, not a copy, so writes through it reach the device.
// The pointer is not tested, so the session must hold a board by the time an operation's function
// runs.
VelmarHardware& boardOf(VelmarCalSession& session) {
    return *session.getHardware();
}

// A selector the board does not know is refused before the board is touched.
void requireAtMost(std::uint32_t value, std::uint32_t last, const char* message) {
    // The limit itself passes. The value is unsigned, so there is no lower bound to test. The
    // message tells the selectors apart in the error, which also carries the refused value.
    if (value > last)
        qxvelmarcaldata::throwInvalidSelector(message, value);
}

// A write to one channel's front end, the channel named by `channelName`.
template <typename Write>
std::int32_t onChannel(std::uint64_t handle, const char* channelName, qxVelmarCal_Status* status,
                       Write write) {
    // The name is tested for null before channelIndex uses it, and write runs only once
    // channelIndex has returned. The operations built on this helper therefore deal with a board
    // and a channel number and never with the name.
    return onSession(
        handle, status, [&] { requirePointer(channelName, "channelName"); },
        [&](VelmarCalSession& s) { write(boardOf(s), s.channelIndex(channelName)); });
}

// The EEPROM moves bytes between the caller's buffer and the board; a null buffer holds none.
void requireBuffer(const void* buffer, std::uint32_t count) {
    // A null buffer with a count of 0 passes; a null buffer with a count of 16 is refused under
    // the name "buffer".
    if (count != 0)
        requirePointer(buffer, "buffer");
}

// The board refuses bytes past the end of its EEPROM by the system's code alone.
template <typename Transfer>
void onEeprom(std::uint32_t address, std::uint32_t count, Transfer&& transfer) {
    // The first function adds the details to an error and the second is the transfer itself. An
    // address of 0x100 with a count of 16 is described as parameter "address", start offset 256
    // and length 16, which tells the caller which range was refused.
    calExport::naming(
        [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "address")
                .addUsageUInt32("kUsageTypeStartOffset", address)
                .addUsageUInt32("kUsageTypeSubsetLength", count);
        },
        std::forward<Transfer>(transfer));
}

}  // namespace

// The selector is checked inside the function that receives the session, so a session must have
// been found before a bad path select is reported. The board call follows the check and gets the
// value unchanged.
std::int32_t WriteCalAdcPathSelect(uint64_t session, uint32_t pathSelect, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        requireAtMost(pathSelect, kLastCalAdcPathSelect, "Invalid Cal ADC Path Select");
        boardOf(s).updateDriverMethod1D(pathSelect);
    });
}

// The address goes to the board as given. The assignment is made after readRegister has returned,
// so if that call throws, the caller's variable keeps its old value.
std::int32_t DebugReadRegister(uint64_t session, uint32_t address, uint32_t* data,
                               qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(data, "data"); },
        [&](VelmarCalSession& s) { *data = boardOf(s).readRegister(address); });
}

std::int32_t DebugWriteRegister(uint64_t session, uint32_t address, uint32_t value,
                                qxVelmarCal_Status* status) {
    // There is no pointer to test here, so the form of onSession without an argument check is
    // used.
    return onSession(session, status, [&](VelmarCalSession& s) { boardOf(s).writeRegister(address, value); });
}

std::int32_t DebugReadEEPROM(uint64_t session, uint32_t address, uint8_t* buffer, uint32_t count,
                             qxVelmarCal_Status* status) {
    // A count of 0 does not skip the board: readEeprom is still called, with whatever buffer was
    // given, null included.
    return onSession(
        session, status, [&] { requireBuffer(buffer, count); },
        [&](VelmarCalSession& s) {
            // Only the transfer runs under onEeprom. The buffer check stays outside, since its
            // error concerns the buffer and not the address range.
            onEeprom(address, count, [&] { boardOf(s).readEeprom(address, buffer, count); });
        });
}

std::int32_t DebugWriteEEPROM(uint64_t session, uint32_t address, const uint8_t* buffer, uint32_t count,
                              qxVelmarCal_Status* status) {
    // Follows the same steps as the read, with the same rule for a null buffer; the caller's bytes
    // are const and are only read.
    return onSession(
        session, status, [&] { requireBuffer(buffer, count); },
        [&](VelmarCalSession& s) {
            onEeprom(address, count, [&] { boardOf(s).writeEeprom(address, buffer, count); });
        });
}

// The board's record has no filter type: filterType must be given but receives nothing.
std::int32_t ReadAfeSettings(uint64_t session, const char* channelName, bool* outputEnabled,
                             int32_t* filterType, int32_t* gainPath, int32_t* coarseAtten,
                             int32_t* mediumAtten, uint8_t* fineAttenX1, uint8_t* fineAttenX0p1,
                             uint16_t* offset, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // The pointers are all tested before the board is read, so one null among them leaves
            // the other outputs untouched instead of half of them filled. A new output parameter
            // needs its own line here.
            requirePointer(channelName, "channelName");
            requirePointer(outputEnabled, "outputEnabled");
            requirePointer(filterType, "filterType");
            requirePointer(gainPath, "gainPath");
            requirePointer(coarseAtten, "coarseAtten");
            requirePointer(mediumAtten, "mediumAtten");
            requirePointer(fineAttenX1, "fineAttenX1");
            requirePointer(fineAttenX0p1, "fineAttenX0p1");
            requirePointer(offset, "offset");
        },
        [&](VelmarCalSession& s) {
            const std::uint32_t channel = s.channelIndex(channelName);
            // Only the filter enable is given a starting value; the members not named take their
            // defaults. It has no output parameter, so what the board reports for it is not passed
            // on.
            AnalogFrontEndRecord record{.afeFilterEnable = 1};
            // The outputs are filled only after this call returns, so if it throws none of them
            // has changed. The casts to int32_t are the reverse of those in WriteGainSettings.
            boardOf(s).readAnalogFrontEnd(channel, record);
            *outputEnabled = record.outputEnabled != 0;
            *gainPath = static_cast<std::int32_t>(record.gainPath);
            *coarseAtten = static_cast<std::int32_t>(record.gainSettings.coarse);
            *mediumAtten = static_cast<std::int32_t>(record.gainSettings.medium);
            *fineAttenX1 = record.gainSettings.fineX1;
            *fineAttenX0p1 = record.gainSettings.fineX0p1;
            *offset = record.offset;
        });
}

std::int32_t WriteOutputEnabled(uint64_t session, const char* channelName, bool enabled,
                                qxVelmarCal_Status* status) {
    // onChannel has already turned the name into a channel number, so the function passed here
    // holds just the one board call.
    return onChannel(session, channelName, status, [&](VelmarHardware& board, std::uint32_t channel) {
        board.updateDriverMethod1B(channel, enabled);
    });
}

// The board has no selectable filter types; the arguments are not looked at.
// The board has no filter choice; a call it could take is answered so only once its arguments hold.
std::int32_t SelectAfeFilterType(uint64_t session, const char* channelName, int32_t,
                                 qxVelmarCal_Status* status) {
    // Going through onChannel means that a null channel name is refused as such before the
    // not-supported error can be thrown. The filter type has no name in the parameter list because
    // its value makes no difference: 0 and 7 get the same answer.
    return onChannel(session, channelName, status, [](VelmarHardware&, std::uint32_t) {
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_notSupported);
    });
}

std::int32_t WriteAfeFilterEnable(uint64_t session, const char* channelName, bool enable,
                                  qxVelmarCal_Status* status) {
    return onChannel(session, channelName, status, [&](VelmarHardware& board, std::uint32_t channel) {
        // The board calls behind WriteOutputEnabled, this operation and WriteOffsetDAC have names
        // that differ only in the suffix, and the first two both accept a bool, so a mix-up
        // between those would compile.
        board.updateDriverMethod1B_2(channel, enable);
    });
}

// The board checks the path and the attenuators.
std::int32_t WriteGainSettings(uint64_t session, const char* channelName, uint32_t gainPath,
                               int32_t coarseAtten, int32_t mediumAtten, uint8_t fineAttenX1,
                               uint8_t fineAttenX0p1, qxVelmarCal_Status* status) {
    // The signed attenuator settings are cast to the unsigned type of the board's record: -1
    // becomes 4294967295, so a negative setting arrives as a very large one. The record is a local
    // that the function below uses by reference.
    const qxvelmarkbdtypes::AfeGainSettings gain{.coarse = static_cast<std::uint32_t>(coarseAtten),
                                                 .medium = static_cast<std::uint32_t>(mediumAtten),
                                                 .fineX1 = fineAttenX1,
                                                 .fineX0p1 = fineAttenX0p1};
    return onChannel(session, channelName, status, [&](VelmarHardware& board, std::uint32_t channel) {
        // The gain path is passed beside the record, not in it, and needs no cast because the
        // export already takes it unsigned.
        board.setAnalogFrontEnd(channel, gainPath, gain);
    });
}

std::int32_t WriteOffsetDAC(uint64_t session, const char* channelName, uint16_t code,
                            qxVelmarCal_Status* status) {
    // The parameter is 16 bits wide, so codes from 0 to 65535 can arrive here and each is passed
    // on unchanged.
    return onChannel(session, channelName, status, [&](VelmarHardware& board, std::uint32_t channel) {
        board.updateDriverMethod1B_3(channel, code);
    });
}

std::int32_t ReadDeviceTemperature(uint64_t session, uint32_t sensorIndex, double* temperature,
                                   qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // The index is checked before the pointer, so sensor 5 with a null temperature is
            // answered for the index. Both ends of the range are allowed: 0 and 4 are valid
            // sensors. The check names the parameter, unlike requireAtMost, which gives a message.
            calChecks::requireWithin("sensorIndex", sensorIndex, 0, kLastTemperatureSensor);
            requirePointer(temperature, "temperature");
        },
        [&](VelmarCalSession& s) { *temperature = boardOf(s).readTemperature(sensorIndex); });
}

std::int32_t ReadDevicePower(uint64_t session, uint32_t measurementIndex, double* power,
                             qxVelmarCal_Status* status) {
    // The measurement index is not compared with a limit here, as the sensor index is above;
    // readPowerReading receives it as it came.
    return onSession(
        session, status, [&] { requirePointer(power, "power"); },
        [&](VelmarCalSession& s) { *power = boardOf(s).readPowerReading(measurementIndex); });
}

std::int32_t WriteVoltageRefAdjust(uint64_t session, uint16_t value, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) { boardOf(s).updateDriverMethod1F(value); });
}

std::int32_t ReadVoltageRefAdjust(uint64_t session, uint16_t* voltageRefAdjust, qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(voltageRefAdjust, "voltageRefAdjust"); },
        [&](VelmarCalSession& s) {
            // The board call fills a local, and the caller's variable is written only after it has
            // returned, so a throw leaves the caller's value alone.
            std::uint16_t value = 0;
            boardOf(s).readVoltageReferenceDac(value);
            *voltageRefAdjust = value;
        });
}

std::int32_t SelectRefClockSource(uint64_t session, uint32_t source, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        // Sources 0, 1 and 2 pass and 3 is refused. The check has to come before the board call to
        // keep a refused source from reaching the clock.
        requireAtMost(source, kLastRefClockSource, "Invalid reference clock source");
        boardOf(s).updateDriverMethod21(source);
    });
}

std::int32_t WritePhaseFrequencyDAC(uint64_t session, uint16_t value, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) { boardOf(s).updateDriverMethod22(value); });
}

std::int32_t ReadPhaseFrequencyDAC(uint64_t session, uint16_t* dacValue, qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(dacValue, "dacValue"); },
        [&](VelmarCalSession& s) {
            // The board call fills a whole record, of which only this one member is handed back.
            // It starts at 0x8000, or 32768, which is what the caller receives if the call leaves
            // the member as it was.
            Method21Settings referenceClock{.phaseFrequencyDac = 0x8000};
            boardOf(s).readReferenceClockRecord(referenceClock);
            *dacValue = referenceClock.phaseFrequencyDac;
        });
}

std::int32_t ReadCalADC(uint64_t session, uint32_t* adcValue, qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(adcValue, "adcValue"); },
        [&](VelmarCalSession& s) { *adcValue = boardOf(s).readCalibrationAdc(); });
}

// Each channel's generation instance is left started.
std::int32_t WriteFixedDacValue(uint64_t session, uint16_t value, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        VelmarHardware& board = boardOf(s);
        // The same value goes to the channels one call at a time. If a call throws partway,
        // nothing here sets the earlier channels back, so they keep the new value.
        calExport::forEachBoardChannel(
            board, [&](std::uint32_t channel) { board.updateDriverMethod24(channel, value); });
    });
}

std::int32_t SelectChannelDataSource(uint64_t session, uint32_t source, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        // The source is checked once, ahead of the loop, so that a refused value such as 3 changes
        // no channel at all; inside the loop the first channel would already be under way.
        requireAtMost(source, kLastChannelDataSource, "Invalid channel data source");
        VelmarHardware& board = boardOf(s);
        calExport::forEachBoardChannel(
            board, [&](std::uint32_t channel) { board.updateDriverMethod25(channel, source); });
    });
}

// Only a utility session may format; any other kind is told so rather than succeeding without effect.
std::int32_t FormatNonvolatileMemory(uint64_t session, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        // The kind can be asked only of an open session, so this test is made here and not among
        // argument checks. It must stay ahead of the format call, which would otherwise run for
        // the other kinds too.
        if (s.kind() != CalSessionKind::kUtility)
            QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_notSupported_tStatus);
        boardOf(s).formatNonvolatileMemory();
    });
}

}  // namespace qxVelmarQXFgenPlugin::calBoard

// Pastes the prefix onto the row's name: WriteOffsetDAC becomes the exported
// qxVelmarCal_WriteOffsetDAC, whose body returns calBoard::WriteOffsetDAC(session, channelName,
// code, status). The call is fully qualified because the expansion stands outside the namespaces.
// The argument list must use the same names as the parameter list, since it is pasted into the
// body as text.
#define QX_CAL_BOARD_EXPORT(name, parameters, arguments)         \
    extern "C" QX_EXPORT int32_t qxVelmarCal_##name parameters { \
        return qxVelmarQXFgenPlugin::calBoard::name arguments;   \
    }
// Produces one exported function for each row. A row whose operation has no definition still
// compiles here, because the header declares it, and shows up only as an unresolved symbol at link
// time.
QX_CAL_BOARD_EXPORTS(QX_CAL_BOARD_EXPORT)
#undef QX_CAL_BOARD_EXPORT
