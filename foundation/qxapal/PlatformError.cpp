/*
 * Translates errno values into platform codes and stores codes in a status. The general mapping is
 * written as a short list and expanded at compile time into an array indexed by errno, so a lookup
 * is a bounds check and one read. The other overload searches a table given by the caller instead,
 * and setPlatformCode adds the library's component name to the code it stores.
 */
#include "foundation/qxapal/PlatformError.h"

#include <array>
#include <cerrno>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

// Valid indexes are 0 to 130. A list entry with a larger errno would index outside the array and
// stop the compilation.
constexpr std::size_t kErrnoTableSize = 131;
static_assert(EOWNERDEAD == kErrnoTableSize - 1, "the table is laid out for Linux errno numbers");

// Every errno that does not appear here maps to kErrorOsFault.
constexpr ErrnoCode kErrnoCodes[] = {
    {0, 0},
    {EPERM, kErrorAccessDenied},
    {ENOENT, kErrorResourceNotFound},
    {ESRCH, kErrorResourceNotFound},
    {EINTR, kErrorInterrupted},
    {EIO, kErrorCommunication},
    {ENXIO, kErrorResourceNotFound},
    {EBADF, kErrorResourceNotFound},
    {ENOMEM, kErrorMemoryFull},
    {EACCES, kErrorAccessDenied},
    {EBUSY, kErrorBusy},
    {EEXIST, kErrorObjectNameCollision},
    {ENODEV, kErrorResourceNotFound},
    {EINVAL, kErrorInvalidParameter},
    {ENFILE, kErrorMemoryFull},
    {EMFILE, kErrorMemoryFull},
    {ENOTTY, kErrorNotSupported},
    {ENOSPC, kErrorNoSpace},
    {EROFS, kErrorAccessDenied},
    {EPIPE, kErrorCommunication},
    {EDEADLK, kErrorSynchronization},
    {ENOLCK, kErrorSynchronization},
    {EIDRM, kErrorObjectRemoved},
    {EBADMSG, kErrorCommunication},
    {EOVERFLOW, kErrorNoSpace},
    {EOPNOTSUPP, kErrorNotSupported},
    {EADDRINUSE, kErrorObjectNameCollision},
    {ECONNABORTED, kErrorConnectionAborted},
    {ECONNRESET, kErrorInterrupted},
    {ENOBUFS, kErrorNoBuffers},
    {ETIMEDOUT, kErrorTimeout},
    {EALREADY, kErrorInProgress},
    {EINPROGRESS, kErrorInProgress},
    {EOWNERDEAD, kErrorOwnerDead},
};

constexpr std::array<std::int64_t, kErrnoTableSize> kErrnoTable = [] {
    std::array<std::int64_t, kErrnoTableSize> table{};
    // The fill must come before the loop, or it would overwrite the listed codes. Without it,
    // unlisted errno values would read as 0, the code that stands for no error.
    table.fill(kErrorOsFault);
    for (const ErrnoCode& entry : kErrnoCodes)
        table[static_cast<std::size_t>(entry.error)] = entry.code;
    return table;
}();

}  // namespace

std::int64_t platformCodeForErrno(int error) {
    // Negative values and those from 131 up get the same code as an unlisted errno.
    if (error < 0 || static_cast<std::size_t>(error) >= kErrnoTable.size())
        return kErrorOsFault;
    return kErrnoTable[static_cast<std::size_t>(error)];
}

std::int64_t platformCodeForErrno(int error, std::initializer_list<ErrnoCode> table, std::int64_t otherwise) {
    // The first match wins if an errno is listed twice. The general table is not consulted, so
    // even error 0 gives the fallback unless the caller lists it.
    for (const ErrnoCode& entry : table) {
        if (entry.error == error)
            return entry.code;
    }
    return otherwise;
}

bool setPlatformCode(nQXAPALS100::tStatus& status, std::int64_t code, const char* file, int line) {
    return nQXAPALS100::tStatus::setCode(status, code, qx::identity::kComponentName, file, line);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
