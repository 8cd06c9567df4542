// The blobs of the board's three nonvolatile areas, passed unchanged between the caller's buffer and the
// kernel driver: one board call per export.
#include <cstdint>

#include "cal/CalExportCall.h"
#include "cal/CalValueChecks.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/CalibrationPassword.h"

namespace qxVelmarQXFgenPlugin::calBlobs {
namespace {

using calExport::onSession;
using calExport::requirePointer;

// The board calls that query one area.
struct NonvolatileAreaCalls {
    // These are pointers to members, so an entry holds no board of its own; the session's board is
    // supplied when the call is made.
    bool (VelmarHardware::*isCorrupt)();
    std::uint32_t (VelmarHardware::*dataSize)();
    // The size is the caller's blobSize and the result is what the caller gets back as bytesRead.
    std::uint32_t (VelmarHardware::*read)(void* buffer, std::uint32_t size);
};

// The three members have different types, so entries in the wrong order do not compile. A call
// taken from another area does compile, because the areas' functions share their signatures; check
// the area's name in each line when changing a table.
constexpr NonvolatileAreaCalls kSelfCalArea{&VelmarHardware::isSelfCalibrationAreaCorrupt,
                                            &VelmarHardware::getSelfCalibrationDataSize,
                                            &VelmarHardware::readSelfCalibrationData};
constexpr NonvolatileAreaCalls kExternalCalArea{&VelmarHardware::isExternalCalibrationAreaCorrupt,
                                                &VelmarHardware::getExternalCalibrationDataSize,
                                                &VelmarHardware::readExternalCalibrationData};
constexpr NonvolatileAreaCalls kUserDataArea{&VelmarHardware::isUserDataAreaCorrupt,
                                             &VelmarHardware::getUserDataSize, &VelmarHardware::readUserData};

// Shared body of the three corrupt queries: the area chooses the board call. The first function
// tests the caller's pointer and the second writes through it, so the test has to stay in the
// first.
std::int32_t queryCorrupt(const NonvolatileAreaCalls& area, std::uint64_t session, bool* isCorrupt,
                          qxVelmarCal_Status* status) {
    // The outer parentheses are needed because a call binds tighter than the .* operator: without
    // them area.isCorrupt() would be taken as the call, and a member pointer cannot be called
    // without its object.
    return onSession(
        session, status, [&] { requirePointer(isCorrupt, "isCorrupt"); },
        [&](VelmarCalSession& s) { *isCorrupt = ((*s.getHardware()).*area.isCorrupt)(); });
}

// Works as queryCorrupt does, with a 32-bit result. The size is passed on as the board reports it
// and is not remembered: a later readBlob works from the blobSize of its own call.
std::int32_t querySize(const NonvolatileAreaCalls& area, std::uint64_t session, std::uint32_t* dataSize,
                       qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { requirePointer(dataSize, "dataSize"); },
        [&](VelmarCalSession& s) { *dataSize = ((*s.getHardware()).*area.dataSize)(); });
}

// bytesRead is optional.
std::int32_t readBlob(const NonvolatileAreaCalls& area, std::uint64_t session, std::uint8_t* blobData,
                      std::uint32_t blobSize, std::uint32_t* bytesRead, qxVelmarCal_Status* status) {
    // Only the pointer is checked here, and it must be given even when blobSize is 0. The size
    // goes to the board call as it came, whereas the writes hold theirs to a range first.
    return onSession(
        session, status, [&] { requirePointer(blobData, "blobData"); },
        [&](VelmarCalSession& s) {
            // The count is kept in a local so that the read takes place whether or not the caller
            // wants the number. With a null bytesRead the blob is still delivered and the count is
            // dropped.
            const std::uint32_t count = ((*s.getHardware()).*area.read)(blobData, blobSize);
            if (bytesRead)
                *bytesRead = count;
        });
}

// A blob goes whole into one nonvolatile area: a larger one is the caller's mistake, refused before the board
// is asked, naming the size and the area's.
void requireBlobSize(std::uint32_t blobSize, std::uint32_t smallest) {
    // The smallest size is 1 for the two calibration areas and 0 for the user data, so a blobSize
    // of 0 is refused by the first two writes and accepted by the third. The upper limit is the
    // same for the three.
    calChecks::requireWithin("blobSize", blobSize, smallest, kNonvolatileAreaBytes);
}

}  // namespace

// Each area's corrupt query, size query and read: their export names and the area's board calls.
// clang-format off
#define QX_CAL_BLOB_AREAS(X)                                                                                  \
    X(qxVelmarCal_IsSelfCalCorrupt, qxVelmarCal_ReadSelfCalDataSizeFromHardware,                              \
      qxVelmarCal_ReadSelfCalDataFromHardware, kSelfCalArea)                                                  \
    X(qxVelmarCal_IsExternalCalCorrupt, qxVelmarCal_ReadExternalCalDataSizeFromHardware,                      \
      qxVelmarCal_ReadExternalCalDataFromHardware, kExternalCalArea)                                          \
    X(qxVelmarCal_IsUserDataCorrupt, qxVelmarCal_ReadUserDataSizeFromHardware,                                \
      qxVelmarCal_ReadUserDataFromHardware, kUserDataArea)

// Each row of the area list becomes three exported functions, nine in all, that differ only in
// name and table. The expansion must stay inside this namespace, where queryCorrupt, querySize,
// readBlob and the tables can be found by their short names; extern "C" keeps the namespace out of
// the exported symbol. Each body line but the last needs its closing backslash.
#define QX_CAL_BLOB_AREA_EXPORTS(isCorruptExport, sizeExport, readExport, area)                               \
    extern "C" QX_EXPORT int32_t isCorruptExport(uint64_t session, bool* isCorrupt,                           \
                                                 qxVelmarCal_Status* status) {                                \
        return queryCorrupt(area, session, isCorrupt, status);                                                \
    }                                                                                                         \
    extern "C" QX_EXPORT int32_t sizeExport(uint64_t session, uint32_t* dataSize, qxVelmarCal_Status* status) { \
        return querySize(area, session, dataSize, status);                                                    \
    }                                                                                                         \
    extern "C" QX_EXPORT int32_t readExport(uint64_t session, uint8_t* blobData, uint32_t blobSize,           \
                                            uint32_t* bytesRead, qxVelmarCal_Status* status) {                \
        return readBlob(area, session, blobData, blobSize, bytesRead, status);                                \
    }
// clang-format on

QX_CAL_BLOB_AREAS(QX_CAL_BLOB_AREA_EXPORTS)
#undef QX_CAL_BLOB_AREA_EXPORTS
#undef QX_CAL_BLOB_AREAS

// The arguments are checked first; then the board object refuses the write (-52002, no kernel call) in
// sessions without self-calibration access; the kernel driver receives the time in whole seconds and the temperature in tenths.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteSelfCalDataToHardware(uint64_t session, const uint8_t* blobData,
                                                                    uint32_t blobSize, int64_t selfCalTime,
                                                                    double temperature,
                                                                    qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            // The pointer, size, time and temperature are checked in this order, so a call with a
            // null blob and a bad size is answered for the blob.
            requirePointer(blobData, "blobData");
            requireBlobSize(blobSize, 1);
            // The seconds are checked while they are still the caller's plain integer, so
            // fromSeconds below is given only values that this check has let through.
            calChecks::requireCalendarSeconds("selfCalTime", selfCalTime);
            calChecks::requireBoardTemperature("temperature", temperature);
        },
        [&](VelmarCalSession& s) {
            // The board call takes an AbsoluteTime, not a count of seconds, so the conversion is
            // made here, once the arguments have been accepted.
            const AbsoluteTime time = AbsoluteTime::fromSeconds(selfCalTime);
            s.getHardware()->writeSelfCalibrationData(blobData, blobSize, time, temperature);
        });
}

// The caller's password, not the session's.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteExternalCalDataToHardware(uint64_t session,
                                                                        const uint8_t* blobData,
                                                                        uint32_t blobSize,
                                                                        const char* password,
                                                                        qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(blobData, "blobData");
            requireBlobSize(blobSize, 1);
            // Only a null password is refused at this point; the characters are not examined
            // before the board call receives them.
            requirePointer(password, "password");
        },
        [&](VelmarCalSession& s) {
            // The wrapper is given the name of the argument, not its value; the password itself
            // goes only to the board call inside. Keep that call within the wrapper.
            withCalibrationPassword({"password"}, [&] {
                s.getHardware()->writeExternalCalibrationData(blobData, blobSize, password);
            });
        });
}

// Takes neither a password nor a time. It is the one write that lets an empty blob through, and
// the board call is then made with size 0; blobData must still not be null.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteUserDataToHardware(uint64_t session, const uint8_t* blobData,
                                                                 uint32_t blobSize,
                                                                 qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            requirePointer(blobData, "blobData");
            requireBlobSize(blobSize, 0);
        },
        [&](VelmarCalSession& s) { s.getHardware()->writeUserData(blobData, blobSize); });
}

}  // namespace qxVelmarQXFgenPlugin::calBlobs
