#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/qxerr/Exception.h"
#include "tests/support/RaisedException.h"

namespace qxVelmarQXFgenPlugin::test {

// Runs `body` and answers the code of the qxerr::Exception it raised (0 when it raised none); the
// exception's status, or a clean one, is left in `failure`.
template <typename Body>
std::int32_t raisedCode(Body&& body, std::unique_ptr<qxerr::Status>& failure) {
    failure = std::make_unique<qxerr::Status>();
    qxtest::readRaised(std::forward<Body>(body), [&](qxerr::Exception& error) {
        return qxerr::Status::mergeFrom(*failure, error.status());
    });
    return failure->code;
}

}  // namespace qxVelmarQXFgenPlugin::test
