#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "boardInterface/KernelSettingRecords.h"
#include "foundation/qxerr/Exception.h"
#include "tests/support/RaisedException.h"

// Helpers shared by the calibration-data tests.
namespace qxvelmarcaldata::testing {

inline qxvelmarkbdtypes::AfeGainSettings afeSetting(std::uint32_t coarse, std::uint32_t medium,
                                                    std::uint8_t fineX1, std::uint8_t fineX0p1) {
    qxvelmarkbdtypes::AfeGainSettings settings{};
    settings.coarse = coarse;
    settings.medium = medium;
    settings.fineX1 = fineX1;
    settings.fineX0p1 = fineX0p1;
    return settings;
}

// The error constant each calibration-data code is raised with.
inline std::string errorConstantOf(std::uint32_t code) {
    switch (code) {
        case 0xBFFA9063:
            return "qxzyl::kErrorSelfCalConstsInvalid";
        case 0xBFFA9095:
            return "qxzyl::kErrorExtCalConstsInvalid";
        case 0xBFFA9178:
            return "qxzyl::kErrorSoftwareFault";
        case 0xBFFA0058:
            return "ivierrors::ERR_NULL_POINTER";
        case 0xBFFA0010:
            return "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)";
        default:
            ADD_FAILURE() << "no error constant known for " << code;
            return {};
    }
}

// Runs `action` expecting a qxerr::Exception with `code` and its error constant; answers its detail text
// (empty when nothing or another code was thrown, which also fails the test).
template <typename Action>
std::string detailOfFailure(Action&& action, std::uint32_t code) {
    const qxtest::Raised raised = qxtest::raisedBy(std::forward<Action>(action));
    if (!raised.raised) {
        ADD_FAILURE() << "nothing thrown";
        return {};
    }
    EXPECT_EQ(static_cast<std::uint32_t>(raised.code), code);
    EXPECT_NE(raised.detail.find("\"error_constant\":\"" + errorConstantOf(code) + "\""), std::string::npos)
        << raised.detail;
    return raised.detail;
}

}  // namespace qxvelmarcaldata::testing
