#pragma once

#include <cstdint>
#include <exception>
#include <new>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/Status.h"

namespace qxerr {

// Runs the body of an exported function and answers its status code; no exception leaves it. The
// driver's exception hands over its status, an exhausted allocation gives 0xBFFA0056 and any other
// exception 0xBFFA0000, raised into `status` (which keeps an earlier error).
template <typename Body>
std::int32_t callAtBoundary(Status& status, Body&& body) noexcept {
    try {
        body();
    } catch (Exception& e) {
        Status::mergeFrom(status, e.status());
    } catch (const std::bad_alloc&) {
        Status::setCodeWithConstant(status, qxerr::catalogue::ERR_OUT_OF_MEMORY.code,
                                    QXERR_ENTRY_SITE(qxerr::catalogue::ERR_OUT_OF_MEMORY));
    } catch (...) {
        Status::setCodeWithConstant(status, qxerr::catalogue::ERR_GENERIC.code,
                                    QXERR_ENTRY_SITE(qxerr::catalogue::ERR_GENERIC));
    }
    return status.code;
}

}  // namespace qxerr
