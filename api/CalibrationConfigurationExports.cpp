// The calibration information of the board and the attribute-configuration import and export.
#include "api/CalibrationUserInfo.h"
#include "api/ExportCallPath.h"
#include "api/include/qxFgenVelmar.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/CalibrationPassword.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin::calibrationExports {

// The elaboration that names a calibration the board keeps no date for.
inline constexpr char kNoExternalCalibration[] = "QXFGEN_elaboration_NoExternalCalibration";
// The counterpart for self-calibration. Both refusals carry the same error code, so this
// elaboration is what tells the caller which calibration is missing.
inline constexpr char kNoSelfCalibration[] = "QXFGEN_elaboration_NoSelfCalibration";

// Checks the five outputs in the order of the parameters, then reads the time and stores it as local
// calendar time. A board keeps a time before 1970 (zero, on a simulated board) for a calibration never
// made on it: that is refused naming the calibration.
template <class ReadTime>
void storeLocalDateAndTime(ViInt32* year, ViInt32* month, ViInt32* day, ViInt32* hour, ViInt32* minute,
                           const char* noCalibration, ReadTime&& readTime) {
    // The five tests run before the time is read and before anything is stored, so a null pointer
    // leaves the other outputs untouched. With year and day both null, the refusal names year.
    hedera::parameterValidation::throwIfNull(year, "year");
    hedera::parameterValidation::throwIfNull(month, "month");
    hedera::parameterValidation::throwIfNull(day, "day");
    hedera::parameterValidation::throwIfNull(hour, "hour");
    hedera::parameterValidation::throwIfNull(minute, "minute");
    const AbsoluteTime time = readTime();
    // The limit is Unix second 0, which itself passes as a date: a time of -1 second is refused, a
    // time of 0 is converted. The throw comes before the conversion, so a refused call stores
    // nothing.
    if (AbsoluteTime::toUnixSeconds(time) < 0) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorCalibrationNotOnRecord,
            [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addElaboration(noCalibration); });
    }
    // The time goes out to the minute: for 14:37:52 local time the hour is 14 and the minute 37,
    // and no parameter receives the seconds.
    AbsoluteTime::toLocalCalendar(time, *year, *month, *day, *hour, *minute);
}

// Returns a shared pointer by value. In the calls below the temporary keeps its share of the board
// until the full expression ends, so a reference taken from it must not be kept beyond that
// statement.
inline std::shared_ptr<VelmarHardwareInterface> boardOf(Session& session) {
    return session.driverSession().getHardware();
}

}  // namespace qxVelmarQXFgenPlugin::calibrationExports

extern "C" QX_EXPORT ViStatus qxFgenVelmar_SelfCal(ViSession vi) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [](Session& session) { session.selfCal(); });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetSelfCalSupported(ViSession vi, ViBoolean* selfCalSupported) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [selfCalSupported](Session& session) {
        // The pointer is tested inside the lambda, so a null is refused through the same call path
        // as any other failure on the session.
        hedera::parameterValidation::throwIfNull(selfCalSupported, "selfCalSupported");
        // The driver session fills a C++ bool, a different type from ViBoolean, so a local stands
        // between them. The caller's variable is written only once the query has returned without
        // throwing.
        bool supported = false;
        session.driverSession().getSelfCalSupported(supported);
        *selfCalSupported = supported ? VI_TRUE : VI_FALSE;
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetSelfCalLastDateAndTime(ViSession vi, ViInt32* year,
                                                                     ViInt32* month, ViInt32* day,
                                                                     ViInt32* hour, ViInt32* minute) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // The time is passed as a callable and not as a value, which lets the helper check the
        // five pointers before the timestamp is fetched. Here it comes from the session, whereas
        // the external date is read from the board.
        calibrationExports::storeLocalDateAndTime(year, month, day, hour, minute,
                                                  calibrationExports::kNoSelfCalibration,
                                                  [&] { return session.getSelfCalTimestamp(); });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetExtCalLastDateAndTime(ViSession vi, ViInt32* year,
                                                                    ViInt32* month, ViInt32* day,
                                                                    ViInt32* hour, ViInt32* minute) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        calibrationExports::storeLocalDateAndTime(
            year, month, day, hour, minute, calibrationExports::kNoExternalCalibration, [&] {
                // The board fills the time through a reference, so a local receives it and is
                // returned by value to the helper, which applies the same test for a missing date.
                AbsoluteTime externalCalibration;
                calibrationExports::boardOf(session)->readCalibrationInfo(externalCalibration);
                return externalCalibration;
            });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetSelfCalLastTemp(ViSession vi, ViReal64* temp) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [temp](Session& session) {
        // Must stay ahead of the read: the pointer is dereferenced to form the argument, and the
        // board writes straight into the caller's variable.
        hedera::parameterValidation::throwIfNull(temp, "temp");
        calibrationExports::boardOf(session)->readDriverMethod05Value(*temp);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetExtCalRecommendedInterval(ViSession vi, ViInt32* months) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [months](Session& session) {
        // The interval is written directly through the pointer by the driver session, so the null
        // test has to come first.
        hedera::parameterValidation::throwIfNull(months, "months");
        session.driverSession().getExtCalRecommendedInterval(*months);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ReadCurrentTemperature(ViSession vi, ViReal64* temperature) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [temperature](Session& session) {
        hedera::parameterValidation::throwIfNull(temperature, "temperature");
        // Asks the driver session for the temperature now, unlike GetSelfCalLastTemp, which reads
        // a value from the board object.
        session.driverSession().readCurrentTemperature(*temperature);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ChangeExtCalPassword(ViSession vi, ViConstString oldPassword,
                                                                ViConstString newPassword) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // The old password is tested first, so with both null the refusal names oldPassword.
        // Neither reaches the board until both tests have passed.
        hedera::parameterValidation::throwIfNull(oldPassword, "oldPassword");
        hedera::parameterValidation::throwIfNull(newPassword, "newPassword");
        changeCalibrationPassword(*calibrationExports::boardOf(session), oldPassword, newPassword);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_SetCalUserDefinedInfo(ViSession vi, ViConstString info) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [info](Session& session) {
        hedera::parameterValidation::throwIfNull(info, "info");
        // The result of the store is returned to the call path, while the load below returns
        // nothing and reports trouble by throwing.
        return calibrationUserInfo::store(*calibrationExports::boardOf(session), info);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetCalUserDefinedInfo(ViSession vi, ViChar* info) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [info](Session& session) {
        hedera::parameterValidation::throwIfNull(info, "info");
        // No length is passed, as the signature has none, so the amount written is decided by the
        // load alone. The caller must size the buffer beforehand, with
        // GetCalUserDefinedInfoMaxSize giving the limit in code points.
        calibrationUserInfo::load(*calibrationExports::boardOf(session), info);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetCalUserDefinedInfoMaxSize(ViSession vi, ViInt32* infoSize) {
    using namespace qxVelmarQXFgenPlugin;
    // The answer is a constant and the session goes unused, yet the call still takes the session
    // path, so the handle is treated as in the other exports. The number counts code points, and
    // one code point takes one to four bytes in UTF-8.
    return exportCall::onSession(vi, [infoSize](Session&) {
        hedera::parameterValidation::throwIfNull(infoSize, "infoSize");
        *infoSize = calibrationUserInfo::kMaxCodePoints;
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ImportAttributeConfigurationBuffer(ViSession vi,
                                                                              ViInt32 sizeInBytes,
                                                                              ViConstString configuration) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // Size and text go on as given, with no test at this level; what the session method throws
        // is the refusal the caller meets.
        session.importAttributeConfigurationBuffer(sizeInBytes, configuration);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ExportAttributeConfigurationBuffer(ViSession vi,
                                                                              ViInt32 sizeInBytes,
                                                                              ViChar* configuration) {
    using namespace qxVelmarQXFgenPlugin;
    // The return type is spelled out so that the result of the export is converted to a ViStatus
    // inside the lambda. The import above has no result to pass on.
    return exportCall::onSession(vi, [&](Session& session) -> ViStatus {
        return session.exportAttributeConfigurationBuffer(sizeInBytes, configuration);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ImportAttributeConfigurationFile(ViSession vi,
                                                                            ViConstString fileName) {
    using namespace qxVelmarQXFgenPlugin;
    // The file name is handed on untested, so a null or unreadable name is for the session method
    // to judge.
    return exportCall::onSession(
        vi, [fileName](Session& session) { session.importAttributeConfigurationFile(fileName); });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ExportAttributeConfigurationFile(ViSession vi,
                                                                            ViConstString fileName) {
    using namespace qxVelmarQXFgenPlugin;
    // Unlike the export to a buffer, this one returns no result from the lambda, as there is no
    // caller's buffer whose size could matter.
    return exportCall::onSession(
        vi, [fileName](Session& session) { session.exportAttributeConfigurationFile(fileName); });
}
