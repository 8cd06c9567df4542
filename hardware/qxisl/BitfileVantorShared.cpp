/*
 * Looks up FIFO and register numbers by name on an FPGA session and turns the interface library's
 * error codes into exceptions. The constructor tests the handle before the first library call and
 * then reads the signature, so an object exists only for a session that passed both steps. Lookups
 * then reuse the stored session number.
 */
#include "hardware/qxisl/BitfileVantorShared.h"

#include <cstddef>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/tStatus.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/SourceLocation.h"
#include "foundation/qxerr/json/JsonWriter.h"
#include "hardware/qxisl/ResourceKinds.h"
#include "platform/qxfpga/QxFpga.h"

namespace qxisl {
namespace {

using nQXAPALS100::tStatus;

constexpr std::uint32_t kAnyResourceType = QxFpga_AnyResourceType;

// Fills the status directly because no library call has answered a code here; the reason is added
// before the throw so that it travels with the exception.
[[noreturn]] void throwInvalidHandle() {
    qxerr::Exception error;
    qxerr::Status& status = error.status();
    qxerr::Status::setCodeWithConstant(status, BitfileVantorShared::kInvalidHandleCode,
                                       QXERR_FORWARDED_SITE(qxerr::forwarded::invalidHandleCode));
    qxerr::json::addString(qxerr::Status::reserveDetail(status, 0), "reason:", "Invalid VANTOR handle!",
                           qxerr::json::growStatusDetail, &status);
    throw error;
}

// Throws the library's error code with the location of the call that answered it.
void throwIfFailed(QxFpga_Status code,
                   const qxerr::SourceLocation& where = qxerr::SourceLocation::current()) {
    tStatus status;
    tStatus::setCode(status, code, qx::identity::kComponentName, where.file_name(),
                     static_cast<std::int64_t>(where.line()));
    tStatus::throwIfError(status);
}

}  // namespace

BitfileVantorShared::BitfileVantorShared(std::uint32_t session) : session_(session) {
    // Only this one bit is tested: a session of 0x2003 is refused, while 0x1003 goes on to the
    // library.
    if ((session & kInvalidHandleBit) != 0)
        throwInvalidHandle();
    // The capacity is given in elements, 4, not in bytes, and goes by address as the library call
    // expects.
    std::size_t count = signature_.size();
    throwIfFailed(QxFpgaDll_GetBitfileSignature(session_, signature_.data(), &count));
}

std::uint32_t BitfileVantorShared::findResource(const char* name, std::uint32_t kind) {
    std::uint32_t number = 0;
    // The kind only selects which library call is made: 47 searches the FIFOs, 35 and 72 search
    // the registers.
    if (resourceKinds::isFifo(kind)) {
        throwIfFailed(QxFpgaDll_FindFifoPrivate(session_, name, kAnyResourceType, &number));
    } else {
        throwIfFailed(QxFpgaDll_FindRegisterPrivate(session_, name, kAnyResourceType, &number));
    }
    return number;
}

}  // namespace qxisl
