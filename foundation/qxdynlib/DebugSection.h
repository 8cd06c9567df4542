#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/Status.h"

namespace qxdynlib {

// Appends the debug members of a platform failure at the top level of a status detail, beside what
// setCodeWithConstant wrote: per-library sections ("qxdynlib_debug", "qxsysq_debug") and the record of
// the failing system call ("internal_error"). The detail grows as needed; once a member cannot be
// written every later one is dropped, and the detail stays well-formed.
class DebugSection {
public:
    explicit DebugSection(qxerr::Status& status);

    DebugSection& openObject(const char* name);
    DebugSection& closeObject();
    DebugSection& addString(const char* name, const char* value);
    DebugSection& addInt32(const char* name, std::int32_t value);
    DebugSection& addUInt64(const char* name, std::uint64_t value);
    // A JSON text inserted as it is; the caller vouches that it is well-formed.
    DebugSection& addRawJson(const char* name, const std::string& json);

    // "internal_error": {"api": "errno", "code": error, "string": the system's text (when it has one)}.
    DebugSection& addErrnoRecord(int error);
    // "internal_error": {"api": "dlerror", "string": text, "" when there is none}.
    DebugSection& addLoaderRecord(const char* text);

private:
    qxerr::Status& status_;
    char* cursor_;
};

}  // namespace qxdynlib
