/*
 * Ends each of the three state steps in the same software-fault exception, raised through one
 * shared helper, so no call here returns normally or changes anything.
 */
#include "session/NullQXFgenExpert.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

[[noreturn]] void throwNoExpert() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
}

}  // namespace

void NullQXFgenExpert::verify() {
    throwNoExpert();
}

void NullQXFgenExpert::commitSettings() {
    throwNoExpert();
}

void NullQXFgenExpert::validateBeforeInitiate() {
    throwNoExpert();
}

}  // namespace qxVelmarQXFgenPlugin
