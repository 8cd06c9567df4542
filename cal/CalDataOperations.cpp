// What each calibration-store export does on its session's store, between the pointer checks and the
// session lock of the call path and its exception translation.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cal/CalDataExportTable.h"
#include "cal/CalExportCall.h"
#include "cal/CalValueChecks.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"
#include "foundation/qxhtl/Utf8Truncation.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/CalibrationPassword.h"
#include "qxVelmarCalData/InvalidSelector.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"

namespace qxVelmarQXFgenPlugin::calData {
namespace {

using calChecks::requireFinite;
using calChecks::requireFiniteValues;
using calExport::onSession;
using calExport::requirePointer;
using qxvelmarcaldata::VelmarCalData;

// Reads and changes the calibration store, and a few hardware settings, on behalf of the generated
// exports. Calls go through onSession, which receives an optional callable for argument checks and
// a body that works on the session. The checks cover pointers, lengths and finite values, while
// channel names are resolved in the bodies because that needs the session. Most bodies reach the
// store through storeOf; flushing, user info and the default map go to the hardware object
// instead. The per-channel tables have to be sized by their Reserve call before flatness
// coefficients can be set for a channel.
constexpr std::size_t kMaxUserInfoCodePoints = 255;
// This code is returned as a result instead of being thrown, because the shortened text has been
// written by the time it is reported.
constexpr std::int32_t kUserInfoTruncated = qxerr::catalogue::kWarningTruncated.code;

// Gives a reference and not a copy, so setters called through it change the store that the
// hardware object hands out. The reference does not extend the hardware object's lifetime and
// should stay within the body that asked for it.
VelmarCalData& storeOf(VelmarCalSession& session) {
    return session.getHardware()->getCalibrationData();
}

// Every entry of a per-channel table back to its default state, one per channel of the board.
template <typename Entry>
void reserve(VelmarCalSession& session, std::vector<Entry>& table) {
    // The count comes from the board and not from the caller, so the table has an entry for
    // channel indexes 0 to count - 1.
    const auto channelCount = static_cast<std::uint32_t>(session.getHardware()->getBoardChannelCount());
    // Clearing first is what resets the entries. With two filled entries and two channels, resize
    // alone would change nothing; after clear it builds two default entries. Earlier measurements
    // for all channels are therefore dropped.
    table.clear();
    table.resize(channelCount);
}

// Rows of n values: n = 0 takes no row, and a length that is not a whole number of rows is refused, named
// with the count, before anything is read of the caller's array.
void requireWholeRows(std::uint32_t n, std::initializer_list<std::pair<const char*, std::uint32_t>> lengths) {
    // Lengths are tested in the order listed, and the first bad one is the one named in the error.
    for (const auto& [lengthName, length] : lengths) {
        // The n != 0 test guards the remainder against division by zero. With n = 4, a length of
        // 12 passes as three rows and 10 is refused because 2 values are left over. With n = 0,
        // only a length of 0 passes.
        if ((n == 0 && length != 0) || (n != 0 && length % n != 0))
            QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
                b.addHeader("Invalid number of polynomial coefficients")
                    .addUsageUInt32("kUsageTypeValue", n)
                    .addUsageString("kUsageTypeParameterName", lengthName)
                    .addUsageUInt32("kUsageTypeRequestedValue", length);
            });
    }
}

// Turns a count of values into a count of rows, so 12 values with n = 4 give 3. It relies on
// requireWholeRows having run, since the division would silently drop an incomplete row, and it
// answers 0 for n = 0 instead of dividing.
std::size_t rowsOf(std::uint32_t length, std::uint32_t n) {
    return n == 0 ? 0 : length / n;
}

// The attenuation tables are derived from exactly one value per attenuator step.
void requireSteps(const char* lengthName, std::uint32_t length, std::size_t steps) {
    // Passing the same number as lower and upper bound makes the range check an equality check, so
    // a table that is one value short or one value long is refused under the name of its length
    // parameter.
    calChecks::requireWithin(lengthName, length, static_cast<std::int64_t>(steps),
                             static_cast<std::int64_t>(steps));
}

// A length the record can hold, checked before an element is read: a length past the caller's array would
// otherwise be read to its end.
template <typename Element>
void requireStorableLength(const char* lengthName, std::uint32_t length) {
    // The limit depends on the element type, so callers must name the type the record stores:
    // float for offsets, double for flatness coefficients. Zero is accepted here; callers that
    // need a minimum check it separately.
    calChecks::requireWithin(lengthName, length, 0, calChecks::kMostRecordElements<Element>);
}

// Offsets are derived from one value per fine and mid step; no values at all withdraw the kind.
void requireOffsetSteps(std::uint32_t fineLength, std::uint32_t midLength, std::uint32_t coarseLength) {
    constexpr std::uint32_t kMost = calChecks::kMostRecordElements<float>;
    // The coarse length is bounded before the early return and has no minimum, so an offset set
    // without coarse values is accepted as long as the fine and mid values are there.
    requireStorableLength<float>("coarseLength", coarseLength);
    // All three lengths must be zero to count as a withdrawal. If just one of them is nonzero, the
    // minimums below apply, so coarse values on their own are refused.
    if (fineLength == 0 && midLength == 0 && coarseLength == 0)
        return;
    // The step count is a minimum here, unlike in requireSteps, so extra values are allowed up to
    // what the record can hold.
    calChecks::requireWithin("fineLength", fineLength, qxvelmarcaldata::kFineStepCount, kMost);
    calChecks::requireWithin("midLength", midLength, qxvelmarcaldata::kMidStepCount, kMost);
}

// Forwards the converter's own negative code as the error, so the caller sees the reason the
// conversion gave. Both directions of the user info text use it.
void throwConversionFailure(std::int32_t code) {
    QXERR_THROW_FORWARDED(code, qxerr::forwarded::err);
}

}  // namespace

// Copies three fields of one revision record to the caller. The procedure number is passed to the
// store without a check here.
std::int32_t GetRevision(uint64_t session, int32_t procedure, uint32_t* signature, uint32_t* version,
                         uint32_t* oldestCompatibilityVersion, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // The three outputs are checked together before the body runs, so a bad third pointer
            // cannot leave the first two already written.
            requirePointer(signature, "signature");
            requirePointer(version, "version");
            requirePointer(oldestCompatibilityVersion, "oldestCompatibilityVersion");
        },
        [&](VelmarCalSession& s) {
            // The record is looked up before the first output is assigned. If the lookup throws,
            // the caller's variables keep their old values.
            const qxvelmarcaldata::RevisionInfo& info = storeOf(s).getRevisionInfo(procedure);
            *signature = info.signature;
            *version = info.version;
            *oldestCompatibilityVersion = info.oldestCompatibilityVersion;
        });
}

std::int32_t GetScratch(uint64_t session, int32_t procedure, uint32_t* scratch, qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(scratch, "scratch"); },
        [&](VelmarCalSession& s) { *scratch = storeOf(s).getScratch(procedure); });
}

std::int32_t SetScratch(uint64_t session, int32_t procedure, uint32_t scratch, qxVelmarCal_Status* status) {
    // There is no check callable because neither argument is a pointer or a floating-point value;
    // the procedure number goes to the store as given.
    return onSession(session, status,
                     [&](VelmarCalSession& s) { storeOf(s).setScratch(procedure, scratch); });
}

std::int32_t Flush(uint64_t session, qxVelmarCal_Status* status) {
    // Passes the session's password along with the request, which the other operations on the
    // hardware object in this namespace do not. The write runs as a callable inside
    // withCalibrationPassword, so an exception from it passes through that wrapper first.
    return onSession(session, status, [&](VelmarCalSession& s) {
        withCalibrationPassword({}, [&] { s.getHardware()->flushCalibrationData(s.getPassword()); });
    });
}

std::int32_t SetCalAdcCoefficients(uint64_t session, float gain, float offset, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // NaN and infinity are refused before the store is touched, and since both values are
            // checked first, a bad offset cannot leave a new gain stored beside the old offset.
            requireFinite("gain", gain);
            requireFinite("offset", offset);
        },
        [&](VelmarCalSession& s) {
            qxvelmarcaldata::GainOffset coefficients;
            coefficients.gain = gain;
            coefficients.offset = offset;
            storeOf(s).setCalAdcCoefficients(coefficients);
        });
}

std::int32_t GetCalAdcCoefficients(uint64_t session, float* gain, float* offset, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(gain, "gain");
            requirePointer(offset, "offset");
        },
        [&](VelmarCalSession& s) {
            // Both outputs are read from the same record under one onSession call, so they form a
            // matching pair.
            const qxvelmarcaldata::GainOffset& coefficients = storeOf(s).getCalAdcCoefficients();
            *gain = coefficients.gain;
            *offset = coefficients.offset;
        });
}

std::int32_t SetFreqDacValue(uint64_t session, uint16_t value, qxVelmarCal_Status* status) {
    // A uint16_t has no non-finite or negative values to filter out, so the value goes straight to
    // the store.
    return onSession(session, status, [&](VelmarCalSession& s) { storeOf(s).setFreqDacValue(value); });
}

std::int32_t SetAdjustmentInfo(uint64_t session, int32_t adjustmentType, int64_t date, float temperature,
                               qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // The date is a count of seconds and is limited to the calendar range before
            // fromSeconds converts it in the body.
            calChecks::requireCalendarSeconds("date", date);
            requireFinite("temperature", temperature);
        },
        [&](VelmarCalSession& s) {
            // The record is filled completely on the side and handed over in one call, so the
            // store does not see a new date with an old temperature.
            qxvelmarcaldata::AdjustmentInfo info;
            info.date = qxvelmarcaldata::SerializableQxtypesAbsoluteTime(AbsoluteTime::fromSeconds(date));
            info.temperature = temperature;
            // Set explicitly, because storing date and temperature alone would leave the flag at
            // whatever a default record holds.
            info.valid = true;
            storeOf(s).setAdjustmentInfo(adjustmentType, info);
        });
}

std::int32_t GetAdjustmentInfo(uint64_t session, int32_t adjustmentType, int64_t* date, float* temperature,
                               qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(date, "date");
            requirePointer(temperature, "temperature");
        },
        [&](VelmarCalSession& s) {
            // The stored time is turned back into whole seconds by rounding, so a stored fraction
            // of a second is not returned to the caller.
            const qxvelmarcaldata::AdjustmentInfo& info = storeOf(s).getAdjustmentInfo(adjustmentType);
            *date = AbsoluteTime::roundedSeconds(info.date.toAbsoluteTime());
            *temperature = info.temperature;
        });
}

std::int32_t SetGainDacValue(uint64_t session, uint16_t value, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) { storeOf(s).setGainDacValue(value); });
}

std::int32_t ReserveAttenuationMeasurements(uint64_t session, qxVelmarCal_Status* status) {
    // Discards the attenuation entries of all channels, so it belongs before the per-channel calls
    // of a calibration run and not between them.
    return onSession(session, status,
                     [&](VelmarCalSession& s) { reserve(s, storeOf(s).getChannelAttenuations()); });
}

std::int32_t SetChannelAttenuation(uint64_t session, const char* channelName, float voltageRangeLowGain,
                                   float voltageRangeSineMode, float highGainDB,
                                   const float* highGainCoarseAttenuations,
                                   uint32_t highGainCoarseAttenuationsLength,
                                   const float* lowGainCoarseAttenuations,
                                   uint32_t lowGainCoarseAttenuationsLength, const float* midAttenuations,
                                   uint32_t midAttenuationsLength, const float* fineAttenuations,
                                   uint32_t fineAttenuationsLength, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // The order of checks matters: pointers first, then lengths, then the values.
            // requireFiniteValues reads as many elements as the length says, so a wrong length has
            // to be refused before the arrays are scanned.
            requirePointer(channelName, "channelName");
            requirePointer(highGainCoarseAttenuations, "highGainCoarseAttenuations");
            requirePointer(lowGainCoarseAttenuations, "lowGainCoarseAttenuations");
            requirePointer(midAttenuations, "midAttenuations");
            requirePointer(fineAttenuations, "fineAttenuations");
            // The high-gain and low-gain coarse tables share one step count, while mid and fine
            // have their own. Each of the four lengths must match exactly.
            requireSteps("highGainCoarseAttenuationsLength", highGainCoarseAttenuationsLength,
                         qxvelmarcaldata::kCoarseStepCount);
            requireSteps("lowGainCoarseAttenuationsLength", lowGainCoarseAttenuationsLength,
                         qxvelmarcaldata::kCoarseStepCount);
            requireSteps("midAttenuationsLength", midAttenuationsLength, qxvelmarcaldata::kMidStepCount);
            requireSteps("fineAttenuationsLength", fineAttenuationsLength, qxvelmarcaldata::kFineStepCount);
            requireFinite("voltageRangeLowGain", voltageRangeLowGain);
            requireFinite("voltageRangeSineMode", voltageRangeSineMode);
            requireFinite("highGainDB", highGainDB);
            requireFiniteValues("highGainCoarseAttenuations", highGainCoarseAttenuations,
                                highGainCoarseAttenuationsLength);
            requireFiniteValues("lowGainCoarseAttenuations", lowGainCoarseAttenuations,
                                lowGainCoarseAttenuationsLength);
            requireFiniteValues("midAttenuations", midAttenuations, midAttenuationsLength);
            requireFiniteValues("fineAttenuations", fineAttenuations, fineAttenuationsLength);
        },
        [&](VelmarCalSession& s) {
            // The name becomes an index in the body and not among the checks, because the lookup
            // belongs to the session.
            const std::uint32_t channel = s.channelIndex(channelName);
            // The store takes its arguments in another order than the export: the three scalar
            // values sit between the coarse and the mid tables. They are all floats, so swapping
            // two of them would still compile.
            storeOf(s).setChannelAttenuation(channel, highGainCoarseAttenuations,
                                             highGainCoarseAttenuationsLength, lowGainCoarseAttenuations,
                                             lowGainCoarseAttenuationsLength, voltageRangeLowGain,
                                             voltageRangeSineMode, highGainDB, midAttenuations,
                                             midAttenuationsLength, fineAttenuations, fineAttenuationsLength);
        });
}

std::int32_t ReserveOffsetMeasurements(uint64_t session, qxVelmarCal_Status* status) {
    return onSession(session, status,
                     [&](VelmarCalSession& s) { reserve(s, storeOf(s).getChannelOffsetMeasurements()); });
}

std::int32_t SetOffsetData(uint64_t session, const char* channelName, int32_t offsetKind,
                           const float* fineAttenuationMeasurements, uint32_t fineLength,
                           const float* midAttenuationMeasurements, uint32_t midLength,
                           const float* coarseAttenuationMeasurements, uint32_t coarseLength,
                           qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(channelName, "channelName");
            requirePointer(fineAttenuationMeasurements, "fineAttenuationMeasurements");
            requirePointer(midAttenuationMeasurements, "midAttenuationMeasurements");
            // A null coarse pointer is acceptable when its length is 0. The fine and mid pointers
            // are checked whatever their lengths, so a call that withdraws a kind must still pass
            // those two.
            if (coarseLength != 0)
                requirePointer(coarseAttenuationMeasurements, "coarseAttenuationMeasurements");
            // Runs before the scans below, which trust these lengths. When all three are 0 the
            // scans have no elements to look at.
            requireOffsetSteps(fineLength, midLength, coarseLength);
            requireFiniteValues("fineAttenuationMeasurements", fineAttenuationMeasurements, fineLength);
            requireFiniteValues("midAttenuationMeasurements", midAttenuationMeasurements, midLength);
            requireFiniteValues("coarseAttenuationMeasurements", coarseAttenuationMeasurements, coarseLength);
        },
        [&](VelmarCalSession& s) {
            const std::uint32_t channel = s.channelIndex(channelName);
            // The offset kind is handed on unchecked by this function. Each array travels with its
            // own length, since the three may differ.
            storeOf(s).setOffsetData(channel, offsetKind, fineAttenuationMeasurements, fineLength,
                                     midAttenuationMeasurements, midLength, coarseAttenuationMeasurements,
                                     coarseLength);
        });
}

std::int32_t ReserveFlatnessMeasurements(uint64_t session, qxVelmarCal_Status* status) {
    // Sizing this table is a precondition for SetFlatnessCorrectionCoefficients, which checks the
    // channel index against the table's size.
    return onSession(session, status, [&](VelmarCalSession& s) {
        reserve(s, storeOf(s).getChannelFlatnessCorrectionCoefficients());
    });
}

std::int32_t SetFlatnessCorrectionCoefficients(
    uint64_t session, const char* channelName, const double* lowGainCorrectionCoefficients,
    uint32_t numPolynomialCoefficients, const double* highGainCorrectionCoefficientOffsets,
    const double* fineAttenCorrectionCoefficientOffsets, uint32_t fineLength,
    const double* midAttenCorrectionCoefficientOffsets, uint32_t midLength,
    const double* coarseAttenCorrectionCoefficientOffsets, uint32_t coarseLength,
    qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // Unlike the coarse offsets in SetOffsetData, all five arrays need a pointer here,
            // even those whose length is 0.
            requirePointer(channelName, "channelName");
            requirePointer(lowGainCorrectionCoefficients, "lowGainCorrectionCoefficients");
            requirePointer(highGainCorrectionCoefficientOffsets, "highGainCorrectionCoefficientOffsets");
            requirePointer(fineAttenCorrectionCoefficientOffsets, "fineAttenCorrectionCoefficientOffsets");
            requirePointer(midAttenCorrectionCoefficientOffsets, "midAttenCorrectionCoefficientOffsets");
            requirePointer(coarseAttenCorrectionCoefficientOffsets,
                           "coarseAttenCorrectionCoefficientOffsets");
            // The number of coefficients is the row width for the three attenuator tables and also
            // the full length of the low-gain and high-gain arrays, so it is bounded like the
            // other lengths.
            requireStorableLength<double>("numPolynomialCoefficients", numPolynomialCoefficients);
            requireStorableLength<double>("fineLength", fineLength);
            requireStorableLength<double>("midLength", midLength);
            requireStorableLength<double>("coarseLength", coarseLength);
            // After this check the lengths divide evenly by the coefficient count, which rowsOf
            // depends on in the body. It compares numbers only and reads none of the arrays.
            requireWholeRows(
                numPolynomialCoefficients,
                {{"fineLength", fineLength}, {"midLength", midLength}, {"coarseLength", coarseLength}});
            requireFiniteValues("lowGainCorrectionCoefficients", lowGainCorrectionCoefficients,
                                numPolynomialCoefficients);
            requireFiniteValues("highGainCorrectionCoefficientOffsets", highGainCorrectionCoefficientOffsets,
                                numPolynomialCoefficients);
            requireFiniteValues("fineAttenCorrectionCoefficientOffsets",
                                fineAttenCorrectionCoefficientOffsets, fineLength);
            requireFiniteValues("midAttenCorrectionCoefficientOffsets", midAttenCorrectionCoefficientOffsets,
                                midLength);
            requireFiniteValues("coarseAttenCorrectionCoefficientOffsets",
                                coarseAttenCorrectionCoefficientOffsets, coarseLength);
        },
        [&](VelmarCalSession& s) {
            const std::uint32_t channel = s.channelIndex(channelName);
            VelmarCalData& store = storeOf(s);
            const std::uint32_t n = numPolynomialCoefficients;
            // The index must fall inside the reserved table before coefficients are stored. Only
            // the size is needed, so std::as_const picks the read-only accessor instead of the
            // mutable one that reserve uses.
            qxvelmarcaldata::requireReservedChannel(
                channel, std::as_const(store).getChannelFlatnessCorrectionCoefficients().size());
            // The store expects rows where the export receives values. With n = 4 and fineLength =
            // 12, it is given 3 fine rows of 4 coefficients each.
            store.setFlatnessCorrectionCoefficients(
                channel, lowGainCorrectionCoefficients, n, highGainCorrectionCoefficientOffsets,
                fineAttenCorrectionCoefficientOffsets, rowsOf(fineLength, n),
                midAttenCorrectionCoefficientOffsets, rowsOf(midLength, n),
                coarseAttenCorrectionCoefficientOffsets, rowsOf(coarseLength, n));
        });
}

std::int32_t SetFlatnessCorrectionFactorMeasurements(uint64_t session, const char* channelName,
                                                     const double* frequencies,
                                                     const double* gainCorrectionsDB, uint32_t count,
                                                     qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(channelName, "channelName");
            requirePointer(frequencies, "frequencies");
            requirePointer(gainCorrectionsDB, "gainCorrectionsDB");
            // One count covers both arrays, so each must hold at least that many values. The limit
            // is counted in pairs, and a count of 0 passes.
            calChecks::requireWithin("count", count, 0, calChecks::kMostRecordPairs);
            requireFiniteValues("frequencies", frequencies, count);
            requireFiniteValues("gainCorrectionsDB", gainCorrectionsDB, count);
        },
        [&](VelmarCalSession& s) {
            const std::uint32_t channel = s.channelIndex(channelName);
            storeOf(s).setFlatnessCorrectionFactorMeasurements(channel, frequencies, gainCorrectionsDB,
                                                               count);
        });
}

std::int32_t SerializeToXmlFile(uint64_t session, const char* filename, qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(filename, "filename"); },
        [&](VelmarCalSession& s) { storeOf(s).serializeToXmlFile(filename); });
}

std::int32_t SerializeToBinaryFile(uint64_t session, int32_t content, const char* filename,
                                   qxVelmarCal_Status* status) {
    // The content selector is forwarded as it came; only the file name is checked before the body.
    return onSession(
        session, status, [&] { requirePointer(filename, "filename"); },
        [&](VelmarCalSession& s) { storeOf(s).serializeToBinaryFile(content, filename); });
}

std::int32_t SetUserInfo(uint64_t session, const char* userInfo, qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(userInfo, "userInfo"); },
        [&](VelmarCalSession& s) -> std::optional<std::int32_t> {
            std::string text;
            // Conversion comes before cutting because the limit counts code points of the UTF-8
            // text. Negative results stop the call before the board is written; zero and positive
            // results go on.
            if (const std::int32_t code = qxsstutf8::mbsToUtf8(userInfo, false, text); code < 0)
                throwConversionFailure(code);
            // The limit is not a byte count: 255 characters of two bytes each make 510 bytes and
            // stay whole. The text is shortened in place, so the size passed to the write below is
            // the size after cutting.
            const bool cut = truncateToCodePoints(text, kMaxUserInfoCodePoints);
            s.getHardware()->writeUserData(text.data(), static_cast<std::uint32_t>(text.size()));
            return cut ? std::optional<std::int32_t>(kUserInfoTruncated) : std::nullopt;
        });
}

std::int32_t GetUserInfo(uint64_t session, char* userInfo, uint32_t bufferSize, qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(userInfo, "userInfo"); },
        [&](VelmarCalSession& s) -> std::optional<std::int32_t> {
            VelmarHardware& board = *s.getHardware();
            // The buffer is sized from what the board reports, then shrunk to the count the read
            // returns. When the size is 0 the read is skipped and the text stays empty.
            std::string stored(board.getUserDataSize(), '\0');
            if (!stored.empty())
                stored.resize(board.readUserData(stored.data(), static_cast<std::uint32_t>(stored.size())));
            std::string text;
            // Passing c_str() ends the text at the first zero byte, so padding after a terminator
            // in the stored data does not reach the caller.
            if (const std::int32_t code = qxsstutf8::utf8ToMbs(stored.c_str(), false, text); code < 0)
                throwConversionFailure(code);
            // The size is taken after conversion, since the caller's encoding may need a different
            // number of bytes than UTF-8, and includes the terminator.
            const std::size_t needed = text.size() + 1;
            // A buffer that is too small gets the required size as the result and is left
            // untouched. For "abc" needed is 4: a bufferSize of 3 returns 4, while 4 copies three
            // characters and puts the terminator at index 3. Callers can thus ask first and call
            // again with enough room.
            if (bufferSize < needed)
                return static_cast<std::int32_t>(needed);
            text.copy(userInfo, text.size());
            userInfo[text.size()] = '\0';
            return std::nullopt;
        });
}

std::int32_t SetDefaultCalMap(uint64_t session, qxVelmarCal_Status* status) {
    // Acts on the hardware object directly and not through storeOf, and passes no password.
    return onSession(session, status,
                     [&](VelmarCalSession& s) { s.getHardware()->setDefaultCalibrationMap(); });
}

std::int32_t SetCalAdcReferenceVoltages(uint64_t session, float referenceVoltageHigh,
                                        float referenceVoltageLow, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requireFinite("referenceVoltageHigh", referenceVoltageHigh);
            requireFinite("referenceVoltageLow", referenceVoltageLow);
        },
        [&](VelmarCalSession& s) {
            // Both voltages go into one record and are stored by one call, so a high value is not
            // paired with a low value from an earlier call.
            qxvelmarcaldata::CalADCReferenceVoltages voltages;
            voltages.referenceVoltageHigh = referenceVoltageHigh;
            voltages.referenceVoltageLow = referenceVoltageLow;
            storeOf(s).setCalAdcReferenceVoltages(voltages);
        });
}

std::int32_t GetCalAdcReferenceVoltages(uint64_t session, float* referenceVoltageHigh,
                                        float* referenceVoltageLow, qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(referenceVoltageHigh, "referenceVoltageHigh");
            requirePointer(referenceVoltageLow, "referenceVoltageLow");
        },
        [&](VelmarCalSession& s) {
            // A reference into the store is enough, because both values are copied out before the
            // body ends.
            const qxvelmarcaldata::CalADCReferenceVoltages& voltages =
                storeOf(s).getCalAdcReferenceVoltages();
            *referenceVoltageHigh = voltages.referenceVoltageHigh;
            *referenceVoltageLow = voltages.referenceVoltageLow;
        });
}

}  // namespace qxVelmarQXFgenPlugin::calData
