// Every function of the calibration interface, one line each: its parameters by kind, with the sound value.
#include "tests/api/ContractTable.h"
#include "tests/api/LoadedPlugin.h"

namespace contractTable {

namespace {

// Puts the session handle in front of the listed parameters, so the session is argument 1 and the
// row's own parameters count from 2: in the WriteOffsetDAC row the channel is read with a.s(2) and
// the code with a.i(3). The round brackets of the call matter too. The preprocessor splits macro
// arguments at commas inside braces but not at commas inside parentheses, so a list of many
// parameters still reaches QX_CAL_LINE as its one params argument. Rows without a session write
// std::vector<Param>({...}) with parentheses for the same reason.
#define QX_CAL_PARAMS(...)                                \
    std::vector<Param> {                                  \
        handle("session", Made::kCalSession), __VA_ARGS__ \
    }
// Makes a row for a function that returns its status code and takes the status record last. The
// name is used twice, as text and as the call, so the reported name can't drift from the function
// called. The remaining arguments are pasted into a lambda whose parameter is named a, which is
// why rows spell them a.i(1) or a.s(2). The lambda captures nothing, so locals such as ch or
// floats4 can't be used there; values must travel through the parameter list. At least one
// argument is needed before the status, or the call would begin with a stray comma.
#define QX_CAL_LINE(function, params, ...)                                                                   \
    FunctionLine {                                                                                           \
#function, Group::kCalibration, params,                                                              \
            [](Args &                                                                                        \
               a) -> std::                                                                                   \
                      int32_t { return QX_PLUGIN(function)(__VA_ARGS__, a.status()); }, Sound::kAccepted,    \
                                                                                     ErrorSource::kCalStatus \
    }

// Far past any array given, and past what a calibration table holds.
constexpr double kPastAnyCalArray = 4294967295.0;

// A length whose every smaller value is taken: wrong only far past the array.
Param lengthPastOnly(const char* name, double sound) {
    // Starts from a plain number() with no wrong value given, where the length() rows also name a
    // small one, 0 or 1, to be tried. That fits a length whose shorter values are legal: with four
    // elements behind the pointer, a length of 0 to 3 still stays inside the array, so trying one
    // as a wrong value would expect a refusal that doesn't come.
    Param param = number(name, sound);
    // The one wrong value such a length has. 4294967295 is the largest number a std::uint32_t
    // holds, and a double holds it exactly, so it survives the cast to std::uint32_t made in the
    // rows. Anything larger would wrap there: 4294967296 would arrive as 0, which for these
    // lengths is a value that is taken, and the check would no longer test what it means to.
    param.pastTheArray = kPastAnyCalArray;
    return param;
}

}  // namespace

// Builds the whole table anew on each call. Nothing in the plugin runs while it is built; each row
// holds a lambda that makes its call later, from the Args it is handed. The numbers in a.i(),
// a.s(), a.r(), a.in() and a.out() are positions in the row's parameter list, counted from 1. In
// WriteGainSettings the session is 1, the channel 2, gainPath 3 and fineAttenX0p1 7. A parameter
// added or removed in the middle therefore shifts the numbers after it, and the compiler won't
// notice a wrong one as long as the types still fit.
std::vector<FunctionLine> calibrationLines() {
    // Shared by the rows that name a channel: "0" is the sound channel and "7" the one expected to
    // be refused. In those rows it follows the session directly, so their lambdas read it as
    // a.s(2). Each parameter list gets its own copy, so a row can't alter it for the others, but a
    // change to either text here reaches all of them at once.
    const Param ch = text("channelName", "0", "7");
    // Stands behind midAttenuations in the attenuation row, and behind the mid and coarse
    // measurements in the offset row. The lengths next to it are written out as 4 and not taken
    // from size(), so the two must be changed together; a sound length above the real size would
    // send the plugin past the array. Elements are kept as double and handed over with
    // a.in<float>(). The value 0.5 is exact in both types, so nothing is lost to rounding.
    const std::vector<double> floats4(4, 0.5);
    // Used for the high gain and the low gain coarse attenuations, each with a sound length of 3.
    // The coarse measurements of the offset row hold 4 elements, so this array can't stand in for
    // those.
    const std::vector<double> floats3(3, 0.5);
    // Serves the fine attenuations and the fine measurements, both with a sound length of 16.
    // Traced through the attenuation row: the array is parameter 12, read with a.in<float>(12),
    // and its length is parameter 13, read with a.i(13). That length is sound at 16 and has 0 and
    // 4294967295 as its wrong values.
    const std::vector<double> floats16(16, 0.5);
    // Numbers are cast to the width of the plugin's own parameter, so a sound value has to fit it:
    // 0x8000 is 32768 and fits std::uint16_t, while 65536 would arrive as 0. Times such as 3.7e9
    // exceed the std::int32_t limit of 2147483647 and go through std::int64_t. Flags are compared
    // with 0, so any nonzero number reads as true. The sizes 512 and 4096 promise the plugin that
    // much room behind a.out(), so they may not be raised beyond what Args provides. Rows wrapped
    // in refused() or either() replace the expectation that QX_CAL_LINE sets to kAccepted.
    return {
        // No board of the system configuration is listed here: the sound name is refused as unknown.
        refused(QX_CAL_LINE(
            qxVelmarCal_GetDevicePathFromResourceName,
            std::vector<Param>({text("resourceName", "PXI1Slot2"), out("devicePath"), out("devicePathSize"),
                                out("serialNumber"), out("serialNumberSize"), out("pid")}),
            a.s(1), a.out<char>(2), a.out<std::uint32_t>(3), a.out<char>(4), a.out<std::uint32_t>(5),
            a.out<std::uint32_t>(6))),
        refused(QX_CAL_LINE(qxVelmarCal_OpenHardwareSession,
                            std::vector<Param>({text("devicePath", "/dev/none"), out("session")}), a.s(1),
                            a.out<std::uint64_t>(2))),
        refused(QX_CAL_LINE(qxVelmarCal_OpenSelfCalSession,
                            std::vector<Param>({text("devicePath", "/dev/none"), out("session")}), a.s(1),
                            a.out<std::uint64_t>(2))),
        refused(QX_CAL_LINE(
            qxVelmarCal_OpenExternalCalSession,
            std::vector<Param>({text("devicePath", "/dev/none"), text("password", ""), out("session")}),
            a.s(1), a.s(2), a.out<std::uint64_t>(3))),
        refused(QX_CAL_LINE(
            qxVelmarCal_OpenUtilitySession,
            std::vector<Param>({text("devicePath", "/dev/none"), text("password", ""), out("session")}),
            a.s(1), a.s(2), a.out<std::uint64_t>(3))),
        FunctionLine{"qxVelmarCal_OpenSimulatedSession",
                     Group::kCalibration,
                     {out("session")},
                     [](Args& a) -> std::int32_t {
                         // Written out by hand because a successful open leaves a session behind,
                         // which the row has to close itself before it returns. The code is kept
                         // in a variable so that the closing call can't take its place. There is
                         // no session parameter here, so the output is number 1, and the row
                         // relies on a.out() giving the same storage both times it is asked for
                         // that number: the plugin writes the handle there and the close reads it
                         // back.
                         const std::int32_t code =
                             QX_PLUGIN(qxVelmarCal_OpenSimulatedSession)(a.out<std::uint64_t>(1), a.status());
                         // Zero and positive codes both count as opened, so a call that ends in a
                         // warning is cleaned up as well. After a negative code the output isn't
                         // read, since a refused open need not have stored a handle, and a check
                         // may have passed no usable pointer at all. The close gets a null status,
                         // which leaves a.status() as the open wrote it; with the shared record, a
                         // check of the error text could see the close instead of the call under
                         // test.
                         if (code >= 0)
                             QX_PLUGIN(qxVelmarCal_CloseSession)(*a.out<std::uint64_t>(1), nullptr);
                         // This is the answer of the open, not of the close. How closing behaves
                         // is the subject of the qxVelmarCal_CloseSession row at the end of the
                         // table.
                         return code;
                     },
                     Sound::kAccepted,
                     ErrorSource::kCalStatus},
        FunctionLine{"qxVelmarCal_OpenUnreservedProgrammingSession",
                     Group::kCalibration,
                     {},
                     // No status record to describe it: the header's -52002 is its whole answer.
                     [](Args&) -> std::int32_t {
                         // Turns the one expected answer into success for a row marked kAccepted:
                         // -52002 gives 0, and anything else gives -1. An ordinary success code of
                         // 0 from the plugin thus fails the row, which is intended, as it would
                         // mean the function had begun to do something. The parameter list is
                         // empty and Args goes unnamed, so there is no argument that could be made
                         // wrong. QX_CAL_LINE can't express this row, because it would append a
                         // status the function doesn't take.
                         return QX_PLUGIN(qxVelmarCal_OpenUnreservedProgrammingSession)() == -52002 ? 0 : -1;
                     },
                     Sound::kAccepted,
                     ErrorSource::kCalStatus},
        FunctionLine{"qxVelmarCal_ReallocateStatus",
                     Group::kCalibration,
                     {number("newCapacity", 64)},
                     [](Args& a) -> std::int32_t {
                         // The status record is the first argument here and the capacity the
                         // second, the reverse of the order QX_CAL_LINE produces, and no session
                         // is involved, so newCapacity is a.i(1). The function answers with
                         // something that tests true on success, while the table reads 0 or more
                         // as success and negative codes as errors. The conditional translates
                         // between the two: a true result gives 0 and a false one gives -1.
                         // Converted straight to a number, false would become 0 and look like
                         // success.
                         return QX_PLUGIN(qxVelmarCal_ReallocateStatus)(a.status(),
                                                                        static_cast<std::int32_t>(a.i(1)))
                                    ? 0
                                    : -1;
                     },
                     Sound::kAccepted,
                     ErrorSource::kCalStatus},
        QX_CAL_LINE(qxVelmarCal_WriteCalAdcPathSelect, QX_CAL_PARAMS(number("pathSelect", 1, 5)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_DebugReadRegister, QX_CAL_PARAMS(number("address", 0), out("data")),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)),
                    a.out<std::uint32_t>(3)),
        either(QX_CAL_LINE(qxVelmarCal_DebugWriteRegister,
                           QX_CAL_PARAMS(number("address", 0), number("value", 0)),
                           static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)),
                           static_cast<std::uint32_t>(a.i(3)))),
        QX_CAL_LINE(qxVelmarCal_DebugReadEEPROM,
                    QX_CAL_PARAMS(number("address", 0), out("buffer"), number("count", 4)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)),
                    a.out<std::uint8_t>(3), static_cast<std::uint32_t>(a.i(4))),
        either(QX_CAL_LINE(
            qxVelmarCal_DebugWriteEEPROM,
            QX_CAL_PARAMS(number("address", 0x7000), in("buffer", {1, 2, 3, 4}), number("count", 4)),
            static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)), a.in<std::uint8_t>(3),
            static_cast<std::uint32_t>(a.i(4)))),
        QX_CAL_LINE(
            qxVelmarCal_ReadAfeSettings,
            QX_CAL_PARAMS(ch, out("outputEnabled"), out("filterType"), out("gainPath"), out("coarseAtten"),
                          out("mediumAtten"), out("fineAttenX1"), out("fineAttenX0p1"), out("offset")),
            static_cast<std::uint64_t>(a.i(1)), a.s(2), a.out<bool>(3), a.out<std::int32_t>(4),
            a.out<std::int32_t>(5), a.out<std::int32_t>(6), a.out<std::int32_t>(7), a.out<std::uint8_t>(8),
            a.out<std::uint8_t>(9), a.out<std::uint16_t>(10)),
        QX_CAL_LINE(qxVelmarCal_WriteOutputEnabled, QX_CAL_PARAMS(ch, calFlag("enabled", true)),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2), a.i(3) != 0),
        either(QX_CAL_LINE(qxVelmarCal_SelectAfeFilterType, QX_CAL_PARAMS(ch, number("filterType", 0)),
                           static_cast<std::uint64_t>(a.i(1)), a.s(2), static_cast<std::int32_t>(a.i(3)))),
        QX_CAL_LINE(qxVelmarCal_WriteAfeFilterEnable, QX_CAL_PARAMS(ch, calFlag("enable", true)),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2), a.i(3) != 0),
        QX_CAL_LINE(qxVelmarCal_WriteGainSettings,
                    QX_CAL_PARAMS(ch, number("gainPath", 1, 3), number("coarseAtten", 1, 5),
                                  number("mediumAtten", 0, 7), number("fineAttenX1", 0, 40),
                                  number("fineAttenX0p1", 0, 40)),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2), static_cast<std::uint32_t>(a.i(3)),
                    static_cast<std::int32_t>(a.i(4)), static_cast<std::int32_t>(a.i(5)),
                    static_cast<std::uint8_t>(a.i(6)), static_cast<std::uint8_t>(a.i(7))),
        QX_CAL_LINE(qxVelmarCal_WriteOffsetDAC, QX_CAL_PARAMS(ch, number("code", 0x8000)),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2), static_cast<std::uint16_t>(a.i(3))),
        QX_CAL_LINE(qxVelmarCal_ReadDeviceTemperature,
                    QX_CAL_PARAMS(number("sensorIndex", 0, 99), out("temperature")),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)), a.out<double>(3)),
        // The board defines no range of measurement indexes: it reads the one it is given.
        QX_CAL_LINE(qxVelmarCal_ReadDevicePower, QX_CAL_PARAMS(number("measurementIndex", 0), out("power")),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)), a.out<double>(3)),
        QX_CAL_LINE(qxVelmarCal_WriteVoltageRefAdjust, QX_CAL_PARAMS(number("value", 100)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint16_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_ReadVoltageRefAdjust, QX_CAL_PARAMS(out("voltageRefAdjust")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint16_t>(2)),
        QX_CAL_LINE(qxVelmarCal_SelectRefClockSource, QX_CAL_PARAMS(number("source", 2, 3)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_WritePhaseFrequencyDAC, QX_CAL_PARAMS(number("value", 100)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint16_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_ReadPhaseFrequencyDAC, QX_CAL_PARAMS(out("dacValue")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint16_t>(2)),
        QX_CAL_LINE(qxVelmarCal_ReadCalADC, QX_CAL_PARAMS(out("adcValue")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint32_t>(2)),
        QX_CAL_LINE(qxVelmarCal_WriteFixedDacValue, QX_CAL_PARAMS(number("value", 0)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint16_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_SelectChannelDataSource, QX_CAL_PARAMS(number("source", 0, 3)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2))),
        FunctionLine{"qxVelmarCal_FormatNonvolatileMemory", Group::kCalibration,
                     std::vector<Param>{handle("session", Made::kCalSession)},
                     [](Args& a) -> std::int32_t {
                         // The call has the same shape as one made by QX_CAL_LINE, but the row
                         // sets kRefused itself: even with a sound, open session the expected
                         // answer is an error. The code is passed on untranslated and the status
                         // record goes along, so the refusal can be checked by its number and by
                         // its description. If the function ever began to accept the call, this
                         // expectation would have to change with it, and the row would then format
                         // memory each time it ran.
                         return QX_PLUGIN(qxVelmarCal_FormatNonvolatileMemory)(
                             static_cast<std::uint64_t>(a.i(1)), a.status());
                     },
                     Sound::kRefused, ErrorSource::kCalStatus},
        QX_CAL_LINE(qxVelmarCal_ConfigureLockstep,
                    QX_CAL_PARAMS(number("firstDivisorPart", 1, 4294967295.0),
                                  number("secondDivisorPart", 1, 4294967295.0)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)),
                    static_cast<std::uint32_t>(a.i(3))),
        QX_CAL_LINE(qxVelmarCal_EnableTdc, std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        QX_CAL_LINE(qxVelmarCal_DisableTdc, std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        QX_CAL_LINE(qxVelmarCal_SendSyncPulse, std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        either(QX_CAL_LINE(qxVelmarCal_FetchSyncMeasurement,
                           QX_CAL_PARAMS(number("driverArgument", 1000), out("syncMeasurementInSeconds")),
                           static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2)),
                           a.out<double>(3))),
        QX_CAL_LINE(qxVelmarCal_CalDataGetRevision,
                    QX_CAL_PARAMS(negativeAlso(number("procedure", 1, 9)), out("signature"), out("version"),
                                  out("oldestCompatibilityVersion")),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::int32_t>(a.i(2)),
                    a.out<std::uint32_t>(3), a.out<std::uint32_t>(4), a.out<std::uint32_t>(5)),
        QX_CAL_LINE(qxVelmarCal_CalDataGetScratch,
                    QX_CAL_PARAMS(negativeAlso(number("procedure", 1, 9)), out("scratch")),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::int32_t>(a.i(2)),
                    a.out<std::uint32_t>(3)),
        QX_CAL_LINE(qxVelmarCal_CalDataSetScratch,
                    QX_CAL_PARAMS(negativeAlso(number("procedure", 1, 9)), number("scratch", 5)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::int32_t>(a.i(2)),
                    static_cast<std::uint32_t>(a.i(3))),
        QX_CAL_LINE(qxVelmarCal_CalDataFlush, std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        QX_CAL_LINE(qxVelmarCal_CalDataSetCalAdcCoefficients,
                    QX_CAL_PARAMS(real("gain", 1), real("offset", 0)), static_cast<std::uint64_t>(a.i(1)),
                    static_cast<float>(a.r(2)), static_cast<float>(a.r(3))),
        QX_CAL_LINE(qxVelmarCal_CalDataGetCalAdcCoefficients, QX_CAL_PARAMS(out("gain"), out("offset")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<float>(2), a.out<float>(3)),
        QX_CAL_LINE(qxVelmarCal_CalDataSetFreqDacValue, QX_CAL_PARAMS(number("value", 100)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint16_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_CalDataSetAdjustmentInfo,
                    QX_CAL_PARAMS(negativeAlso(number("adjustmentType", 0, 9)), time("date", 3.7e9),
                                  real("temperature", 25)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::int32_t>(a.i(2)),
                    static_cast<std::int64_t>(a.i(3)), static_cast<float>(a.r(4))),
        QX_CAL_LINE(
            qxVelmarCal_CalDataGetAdjustmentInfo,
            QX_CAL_PARAMS(negativeAlso(number("adjustmentType", 0, 9)), out("date"), out("temperature")),
            static_cast<std::uint64_t>(a.i(1)), static_cast<std::int32_t>(a.i(2)), a.out<std::int64_t>(3),
            a.out<float>(4)),
        QX_CAL_LINE(qxVelmarCal_CalDataSetGainDacValue, QX_CAL_PARAMS(number("value", 100)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint16_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_CalDataReserveAttenuationMeasurements,
                    std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        either(QX_CAL_LINE(
            qxVelmarCal_CalDataSetChannelAttenuation,
            QX_CAL_PARAMS(
                ch, real("voltageRangeLowGain", 1), real("voltageRangeSineMode", 1), real("highGainDB", 1),
                in("highGainCoarseAttenuations", floats3),
                length("highGainCoarseAttenuationsLength", 3, 0, kPastAnyCalArray),
                in("lowGainCoarseAttenuations", floats3),
                length("lowGainCoarseAttenuationsLength", 3, 0, kPastAnyCalArray),
                in("midAttenuations", floats4), length("midAttenuationsLength", 4, 0, kPastAnyCalArray),
                in("fineAttenuations", floats16), length("fineAttenuationsLength", 16, 0, kPastAnyCalArray)),
            static_cast<std::uint64_t>(a.i(1)), a.s(2), static_cast<float>(a.r(3)),
            static_cast<float>(a.r(4)), static_cast<float>(a.r(5)), a.in<float>(6),
            static_cast<std::uint32_t>(a.i(7)), a.in<float>(8), static_cast<std::uint32_t>(a.i(9)),
            a.in<float>(10), static_cast<std::uint32_t>(a.i(11)), a.in<float>(12),
            static_cast<std::uint32_t>(a.i(13)))),
        QX_CAL_LINE(qxVelmarCal_CalDataReserveOffsetMeasurements,
                    std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        either(QX_CAL_LINE(
            qxVelmarCal_CalDataSetOffsetData,
            QX_CAL_PARAMS(
                ch, negativeAlso(number("offsetKind", 0, 7)), in("fineAttenuationMeasurements", floats16),
                length("fineLength", 16, 0, kPastAnyCalArray), in("midAttenuationMeasurements", floats4),
                length("midLength", 4, 0, kPastAnyCalArray),
                nullableIn("coarseAttenuationMeasurements", floats4), lengthPastOnly("coarseLength", 4)),
            static_cast<std::uint64_t>(a.i(1)), a.s(2), static_cast<std::int32_t>(a.i(3)), a.in<float>(4),
            static_cast<std::uint32_t>(a.i(5)), a.in<float>(6), static_cast<std::uint32_t>(a.i(7)),
            a.in<float>(8), static_cast<std::uint32_t>(a.i(9)))),
        QX_CAL_LINE(qxVelmarCal_CalDataReserveFlatnessMeasurements,
                    std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        either(QX_CAL_LINE(
            qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients,
            QX_CAL_PARAMS(ch, in("lowGainCorrectionCoefficients", {1, 0}),
                          length("numPolynomialCoefficients", 2, 0, kPastAnyCalArray),
                          in("highGainCorrectionCoefficientOffsets", {0, 0}),
                          in("fineAttenCorrectionCoefficientOffsets", {0, 0}),
                          length("fineLength", 2, 1, kPastAnyCalArray),
                          in("midAttenCorrectionCoefficientOffsets", {0, 0}),
                          length("midLength", 2, 1, kPastAnyCalArray),
                          in("coarseAttenCorrectionCoefficientOffsets", {0, 0}),
                          length("coarseLength", 2, 1, kPastAnyCalArray)),
            static_cast<std::uint64_t>(a.i(1)), a.s(2), a.in<double>(3), static_cast<std::uint32_t>(a.i(4)),
            a.in<double>(5), a.in<double>(6), static_cast<std::uint32_t>(a.i(7)), a.in<double>(8),
            static_cast<std::uint32_t>(a.i(9)), a.in<double>(10), static_cast<std::uint32_t>(a.i(11)))),
        either(QX_CAL_LINE(qxVelmarCal_CalDataSetFlatnessCorrectionFactorMeasurements,
                           QX_CAL_PARAMS(ch, in("frequencies", {1e6, 2e6}), in("gainCorrectionsDB", {0, 0}),
                                         length("count", 2, 0, kPastAnyCalArray)),
                           static_cast<std::uint64_t>(a.i(1)), a.s(2), a.in<double>(3), a.in<double>(4),
                           static_cast<std::uint32_t>(a.i(5)))),
        QX_CAL_LINE(qxVelmarCal_CalDataSerializeToXmlFile,
                    QX_CAL_PARAMS(text("filename", scratchFile("cal.xml"), "/nonexistent/cal.xml")),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2)),
        QX_CAL_LINE(qxVelmarCal_CalDataSerializeToBinaryFile,
                    QX_CAL_PARAMS(negativeAlso(number("content", 4, 9)),
                                  text("filename", scratchFile("cal.bin"), "/nonexistent/cal.bin")),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::int32_t>(a.i(2)), a.s(3)),
        QX_CAL_LINE(qxVelmarCal_CalDataSetUserInfo, QX_CAL_PARAMS(text("userInfo", "contract")),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2)),
        QX_CAL_LINE(qxVelmarCal_CalDataGetUserInfo, QX_CAL_PARAMS(out("userInfo"), number("bufferSize", 512)),
                    static_cast<std::uint64_t>(a.i(1)), a.out<char>(2), static_cast<std::uint32_t>(a.i(3))),
        QX_CAL_LINE(qxVelmarCal_CalDataSetDefaultCalMap,
                    std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        QX_CAL_LINE(qxVelmarCal_CalDataSetCalAdcReferenceVoltages,
                    QX_CAL_PARAMS(real("referenceVoltageHigh", 2.5), real("referenceVoltageLow", 0.5)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<float>(a.r(2)),
                    static_cast<float>(a.r(3))),
        QX_CAL_LINE(qxVelmarCal_CalDataGetCalAdcReferenceVoltages,
                    QX_CAL_PARAMS(out("referenceVoltageHigh"), out("referenceVoltageLow")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<float>(2), a.out<float>(3)),
        QX_CAL_LINE(qxVelmarCal_WriteExternalCalDateTimes, QX_CAL_PARAMS(time("verificationTime", 3.7e9)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::int64_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_WriteExternalCalVerificationTime,
                    QX_CAL_PARAMS(time("verificationTime", 3.7e9)), static_cast<std::uint64_t>(a.i(1)),
                    static_cast<std::int64_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_WriteExternalCalDueDate, QX_CAL_PARAMS(time("dueDate", 3.8e9)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::int64_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_ChangeExternalCalPassword,
                    QX_CAL_PARAMS(text("newPassword", ""), text("oldPassword", "", "wrong-old-password")),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2), a.s(3)),
        QX_CAL_LINE(qxVelmarCal_IsSelfCalCorrupt, QX_CAL_PARAMS(out("isCorrupt")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<bool>(2)),
        QX_CAL_LINE(qxVelmarCal_ReadSelfCalDataSizeFromHardware, QX_CAL_PARAMS(out("dataSize")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint32_t>(2)),
        QX_CAL_LINE(qxVelmarCal_ReadSelfCalDataFromHardware,
                    QX_CAL_PARAMS(out("blobData"), number("blobSize", 4096), nullableOut("bytesRead")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint8_t>(2),
                    static_cast<std::uint32_t>(a.i(3)), a.out<std::uint32_t>(4)),
        either(QX_CAL_LINE(
            qxVelmarCal_WriteSelfCalDataToHardware,
            QX_CAL_PARAMS(in("blobData", {1, 2, 3, 4}), length("blobSize", 4, 0, kPastAnyCalArray),
                          time("selfCalTime", 3.7e9), real("temperature", 25)),
            static_cast<std::uint64_t>(a.i(1)), a.in<std::uint8_t>(2), static_cast<std::uint32_t>(a.i(3)),
            static_cast<std::int64_t>(a.i(4)), a.r(5))),
        QX_CAL_LINE(qxVelmarCal_IsExternalCalCorrupt, QX_CAL_PARAMS(out("isCorrupt")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<bool>(2)),
        QX_CAL_LINE(qxVelmarCal_ReadExternalCalDataSizeFromHardware, QX_CAL_PARAMS(out("dataSize")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint32_t>(2)),
        QX_CAL_LINE(qxVelmarCal_ReadExternalCalDataFromHardware,
                    QX_CAL_PARAMS(out("blobData"), number("blobSize", 4096), nullableOut("bytesRead")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint8_t>(2),
                    static_cast<std::uint32_t>(a.i(3)), a.out<std::uint32_t>(4)),
        either(QX_CAL_LINE(qxVelmarCal_WriteExternalCalDataToHardware,
                           QX_CAL_PARAMS(in("blobData", {1, 2, 3, 4}),
                                         length("blobSize", 4, 0, kPastAnyCalArray), text("password", "")),
                           static_cast<std::uint64_t>(a.i(1)), a.in<std::uint8_t>(2),
                           static_cast<std::uint32_t>(a.i(3)), a.s(4))),
        QX_CAL_LINE(qxVelmarCal_IsUserDataCorrupt, QX_CAL_PARAMS(out("isCorrupt")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<bool>(2)),
        QX_CAL_LINE(qxVelmarCal_ReadUserDataSizeFromHardware, QX_CAL_PARAMS(out("dataSize")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint32_t>(2)),
        QX_CAL_LINE(qxVelmarCal_ReadUserDataFromHardware,
                    QX_CAL_PARAMS(out("blobData"), number("blobSize", 4096), nullableOut("bytesRead")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint8_t>(2),
                    static_cast<std::uint32_t>(a.i(3)), a.out<std::uint32_t>(4)),
        QX_CAL_LINE(qxVelmarCal_WriteUserDataToHardware,
                    QX_CAL_PARAMS(in("blobData", {1, 2, 3, 4}), lengthPastOnly("blobSize", 4)),
                    static_cast<std::uint64_t>(a.i(1)), a.in<std::uint8_t>(2),
                    static_cast<std::uint32_t>(a.i(3))),
        QX_CAL_LINE(qxVelmarCal_WriteNcoFrequency, QX_CAL_PARAMS(real("frequency", 1e6)),
                    static_cast<std::uint64_t>(a.i(1)), a.r(2)),
        QX_CAL_LINE(qxVelmarCal_WriteNcoSquareWave,
                    QX_CAL_PARAMS(calFlag("useSquareWave", true), real("frequency", 1e6), real("phase", 0),
                                  real("riseTime", 1e-8), real("fallTime", 1e-8), real("dutyCycle", 50)),
                    static_cast<std::uint64_t>(a.i(1)), a.i(2) != 0, a.r(3), a.r(4), a.r(5), a.r(6), a.r(7)),
        QX_CAL_LINE(qxVelmarCal_WriteNcoSineWave,
                    QX_CAL_PARAMS(calFlag("useSineWave", true), real("frequency", 1e6), real("phase", 0)),
                    static_cast<std::uint64_t>(a.i(1)), a.i(2) != 0, a.r(3), a.r(4)),
        QX_CAL_LINE(qxVelmarCal_SelectNcoWaveform, QX_CAL_PARAMS(number("waveformType", 0, 9)),
                    static_cast<std::uint64_t>(a.i(1)), static_cast<std::uint32_t>(a.i(2))),
        QX_CAL_LINE(qxVelmarCal_InitiateNco, std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        QX_CAL_LINE(qxVelmarCal_AbortNco, std::vector<Param>{handle("session", Made::kCalSession)},
                    static_cast<std::uint64_t>(a.i(1))),
        QX_CAL_LINE(qxVelmarCal_WriteDigitalCorrectionSettings,
                    QX_CAL_PARAMS(ch, real("gain", 1), real("offset", 0)), static_cast<std::uint64_t>(a.i(1)),
                    a.s(2), a.r(3), a.r(4)),
        QX_CAL_LINE(
            qxVelmarCal_WriteCalibratedGainOffset,
            QX_CAL_PARAMS(ch, calFlag("forceHighGainPath", false), calFlag("sineMode", false),
                          calFlag("useGenerationRules", false), out("usingHighGainPath"),
                          real("requestedVpp", 1), real("requestedOffset", 0), real("impedanceFactor", 0.5),
                          real("frequency", 1e6), out("coercedVpp"), out("coercedOffset")),
            static_cast<std::uint64_t>(a.i(1)), a.s(2), a.i(3) != 0, a.i(4) != 0, a.i(5) != 0, a.out<bool>(6),
            a.r(7), a.r(8), a.r(9), a.r(10), a.out<double>(11), a.out<double>(12)),
        QX_CAL_LINE(qxVelmarCal_GetVoltageRange,
                    QX_CAL_PARAMS(ch, calFlag("sineMode", false), real("impedanceFactor", 0.5), out("minVpp"),
                                  out("maxVpp")),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2), a.i(3) != 0, a.r(4), a.out<double>(5),
                    a.out<double>(6)),
        QX_CAL_LINE(qxVelmarCal_GetNumberOfChannels, QX_CAL_PARAMS(out("numberOfChannels")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint32_t>(2)),
        QX_CAL_LINE(qxVelmarCal_GetConfigurationOffsetNullCode,
                    QX_CAL_PARAMS(ch, number("gainPath", 1), number("coarseAtten", 1, 5),
                                  number("mediumAtten", 0, 7), number("fineAttenX1", 0, 40),
                                  number("fineAttenX0p1", 0, 40), out("offsetDacNullCode")),
                    static_cast<std::uint64_t>(a.i(1)), a.s(2), static_cast<std::int32_t>(a.i(3)),
                    static_cast<std::int32_t>(a.i(4)), static_cast<std::int32_t>(a.i(5)),
                    static_cast<std::uint8_t>(a.i(6)), static_cast<std::uint8_t>(a.i(7)),
                    a.out<std::uint32_t>(8)),
        QX_CAL_LINE(qxVelmarCal_CalDataGetGainDacCode, QX_CAL_PARAMS(out("gainDacCode")),
                    static_cast<std::uint64_t>(a.i(1)), a.out<std::uint32_t>(2)),
        QX_CAL_LINE(qxVelmarCal_GetWorstCaseFullScaleACAttenuation,
                    QX_CAL_PARAMS(out("worstCaseFullScaleACAttenuation")), static_cast<std::uint64_t>(a.i(1)),
                    a.out<double>(2)),
        FunctionLine{"qxVelmarCal_CloseSession", Group::kCalibration,
                     std::vector<Param>{handle("session", Made::kCalSession)},
                     [](Args& a) -> std::
                                     int32_t {
                                         // Closes a session of its own: the row's open session stays for the checks; a
                                         // closed or unknown one is closed as given.
                                         if (a.context.closed || a.i(1) == 4242)
                                             return QX_PLUGIN(qxVelmarCal_CloseSession)(
                                                 static_cast<std::uint64_t>(a.i(1)), a.status());
                                         // Starts at 0 so that the close below has a defined value
                                         // to work with even if the open stores nothing. The row
                                         // would then report whatever the plugin answers for
                                         // handle 0, and not the result of passing an
                                         // uninitialized number.
                                         std::uint64_t own = 0;
                                         // A simulated session needs no device path, so one can be
                                         // opened here on any machine, and a fresh one for each
                                         // run of the row. The null status keeps a.status() free
                                         // for the close, which is the call this row is about; a
                                         // description left by the open could otherwise be taken
                                         // for the answer of the close.
                                         QX_PLUGIN(qxVelmarCal_OpenSimulatedSession)(&own, nullptr);
                                         // Closes the session opened just above, so each run
                                         // leaves as many sessions open as it found. The handle in
                                         // a.i(1) is deliberately not touched on this path:
                                         // closing it would leave the checks that follow with a
                                         // dead session. The two paths together cover the cases: a
                                         // sound handle leads here and is expected to be accepted,
                                         // while a closed handle or 4242 goes to the plugin
                                         // unchanged, so that its own refusal is what gets
                                         // reported.
                                         return QX_PLUGIN(qxVelmarCal_CloseSession)(own, a.status());
                                     },
                     Sound::kAccepted, ErrorSource::kCalStatus},
    };
}

}  // namespace contractTable
