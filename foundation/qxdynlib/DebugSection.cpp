/*
 * Writes JSON members into a status detail through one moving cursor. The constructor gets the
 * cursor from reserveDetail; each basic step hands it to a JSON function and keeps the one
 * returned, where the next member goes. Calls return the section itself so that they chain, and
 * each openObject needs its closeObject. The two record methods are built from these steps.
 */
#include "foundation/qxdynlib/DebugSection.h"

#include <cstring>

#include "foundation/qxerr/json/JsonWriter.h"

namespace qxdynlib {

DebugSection::DebugSection(qxerr::Status& status)
    : status_(status), cursor_(qxerr::Status::reserveDetail(status, 2)) {}

DebugSection& DebugSection::openObject(const char* name) {
    cursor_ = qxerr::json::openObject(cursor_, name, qxerr::json::growStatusDetail, &status_);
    return *this;
}

DebugSection& DebugSection::closeObject() {
    cursor_ = qxerr::json::closeObject(cursor_);
    return *this;
}

DebugSection& DebugSection::addString(const char* name, const char* value) {
    cursor_ = qxerr::json::addString(cursor_, name, value, qxerr::json::growStatusDetail, &status_);
    return *this;
}

DebugSection& DebugSection::addInt32(const char* name, std::int32_t value) {
    cursor_ = qxerr::json::addInt32(cursor_, name, value, qxerr::json::growStatusDetail, &status_);
    return *this;
}

DebugSection& DebugSection::addUInt64(const char* name, std::uint64_t value) {
    cursor_ = qxerr::json::addUInt64(cursor_, name, value, qxerr::json::growStatusDetail, &status_);
    return *this;
}

DebugSection& DebugSection::addRawJson(const char* name, const std::string& json) {
    cursor_ = qxerr::json::addRawJson(cursor_, name, json, qxerr::json::growStatusDetail, &status_);
    return *this;
}

DebugSection& DebugSection::addErrnoRecord(int error) {
    char buffer[256];
    // This form of strerror_r returns the text and may leave the buffer unused, so the returned
    // pointer is what counts.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    openObject("internal_error").addString("api", "errno").addInt32("code", error);
    if (text && *text)
        addString("string", text);
    return closeObject();
}

// Takes the text as an argument because dlerror clears it on reading: the caller reads it once and
// passes it on.
DebugSection& DebugSection::addLoaderRecord(const char* text) {
    return openObject("internal_error")
        .addString("api", "dlerror")
        .addString("string", text ? text : "")
        .closeObject();
}

}  // namespace qxdynlib
