#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frameworks/midt/dependency/Dependency.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace qxVelmarQXFgenPlugin::test {

// Resolves `root`, which must fail with `code`, and answers the failure's elaboration entries.
inline std::string refusalOf(midt::Dependency& root, std::int32_t code) {
    qxerr::Status caught;
    qxtest::expectThrows([&] { root.resolve(); }, caught);
    EXPECT_EQ(caught.code, code);
    return qxtest::orderedDataOf(caught);
}

}  // namespace qxVelmarQXFgenPlugin::test
