#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/qxerr/Exception.h"

// What a call raised as qxerr::Exception, for tests that check the status of a refusal. The suites catch
// the libraries' exception here and nowhere else.
namespace qxtest {

// Runs `call` and answers what `read(exception)` makes of the qxerr::Exception it raised; nothing when the
// call returned. `read` may take the exception's status (moving its detail out).
template <typename Call, typename Read>
auto readRaised(Call&& call, Read&& read) -> std::optional<std::invoke_result_t<Read, qxerr::Exception&>> {
    try {
        std::forward<Call>(call)();
    } catch (qxerr::Exception& error) {
        return std::forward<Read>(read)(error);
    }
    return std::nullopt;
}

// The code and detail text of a raised status; `raised` is false, the code 0 and the detail empty when
// the call returned.
struct Raised {
    bool raised = false;
    std::int32_t code = 0;
    std::string detail;
};

template <typename Call>
Raised raisedBy(Call&& call) {
    return readRaised(std::forward<Call>(call),
                      [](const qxerr::Exception& error) {
                          return Raised{true, error.code(), error.status().detailText()};
                      })
        .value_or(Raised{});
}

// The code `call` raised, 0 when it raised none.
template <typename Call>
std::int32_t raisedCode(Call&& call) {
    return raisedBy(std::forward<Call>(call)).code;
}

}  // namespace qxtest
