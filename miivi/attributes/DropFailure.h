#pragma once

#include <exception>

#include "foundation/qxerr/Exception.h"

namespace miivi {

// Runs a clean-up step of a destructor: the driver's and the standard exceptions are dropped, anything
// else ends the process.
template <class Step>
void dropFailure(Step&& step) noexcept {
    try {
        step();
    } catch (const qxerr::ExceptionBase&) {
    } catch (const std::exception&) {
    }
}

}  // namespace miivi
