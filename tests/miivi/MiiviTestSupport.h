#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "platform/ivi/IviTesting.h"
#include "tests/platform/ivi/EngineFixture.h"
#include "tests/support/RaisedException.h"

namespace miivitest {

using ivitest::EngineSession;

// The engine functions called, in order.
inline std::vector<std::string> calledFunctions(const ivitesting::ScopedCallLog& log) {
    std::vector<std::string> names;
    for (const auto& record : log.records())
        names.push_back(record.function);
    return names;
}

// The exception `action` throws; fails the test when it throws none.
inline qxerr::Exception thrownBy(const std::function<void()>& action) {
    std::optional<qxerr::Exception> thrown =
        qxtest::readRaised(action, [](const qxerr::Exception& exception) { return exception; });
    if (!thrown) {
        ADD_FAILURE() << "no qxerr::Exception";
        return {};
    }
    return *thrown;
}

// A logical name of the driver "qxFgen".
inline ivitesting::LogicalName logicalName(const char* name, const char* resource, const char* options) {
    ivitesting::LogicalName logical;
    logical.name = name;
    logical.resourceDescriptor = resource;
    logical.driverPrefix = "qxFgen";
    logical.optionString = options;
    return logical;
}

// The error information of a session, taken (the engine clears it).
struct ErrorRecord {
    ViStatus primary = 0;
    ViStatus secondary = 0;
    std::string elaboration;
};

inline ErrorRecord takeErrorInfo(ViSession vi) {
    ErrorRecord record;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE] = {};
    EXPECT_EQ(Ivi_GetErrorInfo(vi, &record.primary, &record.secondary, elaboration), VI_SUCCESS);
    record.elaboration = elaboration;
    return record;
}

}  // namespace miivitest
