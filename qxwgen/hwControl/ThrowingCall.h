#pragma once

#include <type_traits>
#include <utility>

#include "foundation/qxapal/tStatus.h"

namespace qxwgen {

// Runs one status-passing call (a board command or a FIFO operation) on a fresh platform status in
// its extended form and throws the status right after the call when it holds an error; warnings are
// dropped. Answers the call's result.
template <typename Call>
decltype(auto) throwingCall(Call&& call) {
    nQXAPALS100::tStatus status;
    if constexpr (std::is_void_v<std::invoke_result_t<Call, nQXAPALS100::tStatus&>>) {
        std::forward<Call>(call)(status);
        nQXAPALS100::tStatus::throwIfError(status);
    } else {
        auto result = std::forward<Call>(call)(status);
        nQXAPALS100::tStatus::throwIfError(status);
        return result;
    }
}

}  // namespace qxwgen
