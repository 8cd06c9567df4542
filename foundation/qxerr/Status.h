#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/qxerr/ErrorSite.h"

namespace qxerr {

// The carrier of success (0), warnings (positive) and errors (negative), with a detail text holding one
// JSON object. The four fields are a binary contract: statuses cross library boundaries, and a status
// made elsewhere brings its own reallocation callback, through which alone its detail is resized. One
// brought without a callback keeps the buffer (detail, capacity bytes) its owner gave it: it is never
// resized or released, and a detail that does not fit is cut after its last whole member that does.
//
// Precedence: an error replaces success or a warning, a warning replaces success; otherwise the first
// code stays. A code that takes effect resets the detail to "{}". No operation throws or loses a code;
// allocation failures only shorten the detail.
struct Status {
    using Reallocate = bool (*)(Status& status, std::int32_t newCapacity);

    std::int32_t code = 0;
    std::uint32_t capacity = 0;
    Reallocate reallocate = &defaultReallocate;
    char* detail = nullptr;

    Status() = default;
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    bool isError() const { return code < 0; }
    bool isWarning() const { return code > 0; }
    // The detail text, "" when there is none.
    const char* detailText() const { return detail ? detail : ""; }

    static bool defaultReallocate(Status& status, std::int32_t newCapacity);

    static bool setCode(Status& status, std::int32_t code);
    // Replace the detail with a copy of text ("{}" for null); answers its closing brace or null.
    static char* setDetail(Status& status, const char* text);
    // Make room for at least n + 2 bytes; answers the closing bracket of the top-level value or null.
    static char* reserveDetail(Status& status, std::uint32_t n);
    static char* growDetail(Status& status, char* cursor);
    static bool assign(Status& status, const Status& other);
    static bool mergeCopy(Status& status, const Status& other, bool* complete = nullptr);
    static bool mergeFrom(Status& status, Status& other, bool* complete = nullptr);
    static char* addSourceLocation(Status& status, char* cursor, const ErrorSite& site);
    static bool setCodeAt(Status& status, std::int32_t code, const ErrorSite& site, bool* complete = nullptr);
    static bool setCodeWithConstant(Status& status, std::int32_t code, const ErrorSite& site,
                                    bool* complete = nullptr);
};

static_assert(sizeof(Status) == 24);
static_assert(offsetof(Status, code) == 0);
static_assert(offsetof(Status, capacity) == 4);
static_assert(offsetof(Status, reallocate) == 8);
static_assert(offsetof(Status, detail) == 16);

}  // namespace qxerr
