#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// The platform code of an errno value (0 gives 0; values outside the table give kErrorOsFault).
std::int64_t platformCodeForErrno(int error);

// One row of an operation's own errno mapping.
struct ErrnoCode {
    int error;
    std::int64_t code;
};

// The code of `error` in an operation's own table, `otherwise` for errno values it does not list.
std::int64_t platformCodeForErrno(int error, std::initializer_list<ErrnoCode> table, std::int64_t otherwise);

// Records `code` in the status with this library's component name and the given source location;
// answers whether the code took effect (precedence rule of tStatus).
bool setPlatformCode(nQXAPALS100::tStatus& status, std::int64_t code, const char* file, int line);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000

// Record a platform code, or the code of an errno value, at this line.
#define QXAPAL_SET_CODE(status, code) \
    ::qxVelmarQXFgenPlugin::nQXAPAL000::setPlatformCode((status), (code), __FILE__, __LINE__)
#define QXAPAL_SET_ERRNO(status, error) \
    QXAPAL_SET_CODE((status), ::qxVelmarQXFgenPlugin::nQXAPAL000::platformCodeForErrno(error))
