#pragma once

#include <cstdint>

#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Status.h"

namespace ivierrors {
inline constexpr std::int32_t ERR_BAD_OPTION_VALUE = qxerr::catalogue::ERR_BAD_OPTION_VALUE.code;
}  // namespace ivierrors

// The raises of the session infrastructure (option strings, DriverSetup, device lookup). Each does nothing
// when the status already holds an error (the builder is then null and writes nothing).
namespace qxslid {

// 0xBFFA004C, a text of the option string that the driver refuses.
qxerr::ElaborationBuilder raiseBadOptionValue(qxerr::Status& status);
// 0xBFFA004C with the entry {"type":"elaboration","usage":usage}.
void raiseBadOptionValue(qxerr::Status& status, const char* usage);
// -52003, a call the state does not allow or a value that makes no sense.
qxerr::ElaborationBuilder raiseSoftwareFault(qxerr::Status& status);
// The failure code of a system-configuration service call.
void raiseServiceFailure(qxerr::Status& status, std::int32_t error);
// Adds {"type":"elaboration","usage":usage} through a builder of the status.
void addElaboration(const qxerr::ElaborationBuilder& builder, qxerr::Status& status, const char* usage);
// -52000, an allocation that failed.
void raiseMemoryFull(qxerr::Status& status);

// Runs body, turning an exhausted allocation into -52000 in the status.
template <class Body>
void reportingMemoryFull(qxerr::Status& status, Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        raiseMemoryFull(status);
    }
}

}  // namespace qxslid
