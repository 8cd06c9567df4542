#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/cal/CalTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::caltest {

// One export called with one null pointer: the parameter's name as the refusal must give it.
struct NullPointerCase {
    const char* parameter;
    std::function<std::int32_t(qxVelmarCal_Status*)> call;
};

// Each call is refused with 0xBFFA0058 naming its parameter.
inline void expectNullPointersNamed(const std::vector<NullPointerCase>& cases) {
    for (const NullPointerCase& c : cases) {
        Record record;
        EXPECT_EQ(c.call(record.get()), qxtest::kIviNullPointer) << c.parameter;
        EXPECT_THAT(record.detail(), ::testing::HasSubstr(std::string("Parameter Name: ") + c.parameter));
    }
}

}  // namespace qxVelmarQXFgenPlugin::caltest
