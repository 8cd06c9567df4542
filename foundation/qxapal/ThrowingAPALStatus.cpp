/*
 * Turns a recorded platform error into an exception at scope exit, and copies a platform record's
 * code, file, line and component into the other status type.
 */
#include "foundation/qxapal/ThrowingAPALStatus.h"

#include "foundation/qxerr/json/JsonWriter.h"

namespace qxerr {

ThrowingAPALStatus::~ThrowingAPALStatus() noexcept(false) {
    // Comparing counts, not testing for zero, lets an object created during unwinding still throw:
    // it starts at 1 and matches 1 at its end.
    if (status_.code < 0 && std::uncaught_exceptions() == uncaughtAtStart_)
        nQXAPALS100::tStatus::throwIfError(status_);
}

bool ThrowingAPALStatus::toStatus(const nQXAPALS100::tStatus& record, Status& status) {
    if (record.code == 0)
        return true;
    if (!Status::setCode(status, static_cast<std::int32_t>(record.code)))
        return true;
    if (!record.isExtended())
        return true;
    bool written = true;
    if (record.file[0] != '\0') {
        char* cursor = json::insertString(Status::reserveDetail(status, 256), "file", record.file);
        written = json::insertUInt64(cursor, "line", static_cast<std::uint64_t>(record.line)) != nullptr;
    }
    if (record.component[0] != '\0') {
        written =
            json::insertString(Status::reserveDetail(status, 256), "component", record.component) != nullptr;
    }
    return written;
}

}  // namespace qxerr
