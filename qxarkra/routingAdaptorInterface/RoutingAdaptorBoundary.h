#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/Status.h"
#include "qxarkra/qxroco/RoutingAdaptorSessionInterface.h"

// The frames of the routing-adaptor functions: no exception leaves them.
namespace qxark::exports {

inline constexpr std::uint32_t kApiVersion = 3;

// An operation's failure into the caller's status: the driver's exception by precedence with its
// detail, an exhausted allocation as -52000, anything else as 0xBFFA0000.
void reportFailure(qxerr::Status& status) noexcept;

template <class Result>
Result neutral() {
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

// The frame of a function with a status: a negative code in it makes the call do nothing; the operation
// (taking the status to report into) answers the result, a failure the neutral result. A null status
// pointer stands for a status of the function's own, so the call still runs.
template <class Result, class Operation>
Result withStatus(qxerr::Status* status, Operation operation) noexcept {
    qxerr::Status own;
    qxerr::Status& callerStatus = status ? *status : own;
    if (callerStatus.isError())
        return neutral<Result>();
    try {
        return operation(callerStatus);
    } catch (...) {
        reportFailure(callerStatus);
    }
    return neutral<Result>();
}

// The frame of a function without a status: a failure is dropped and gives `onFailure`.
template <class Result, class Operation>
Result quietly(Operation operation, Result onFailure) noexcept {
    try {
        return operation();
    } catch (...) {
    }
    return onFailure;
}

template <class Operation>
void quietly(Operation operation) noexcept {
    try {
        operation();
    } catch (...) {
    }
}

}  // namespace qxark::exports
