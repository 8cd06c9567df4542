#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/HResultException.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace sysapicpp::test {

// Resets the service stand-in and checks that a test leaves none of its objects alive.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        qxsysapi::testing::reset();
        liveAtStart_ = qxsysapi::testing::liveObjects();
    }
    void TearDown() override {
        qxsysapi::testing::reset();
        EXPECT_EQ(qxsysapi::testing::liveObjects(), liveAtStart_);
    }

private:
    int liveAtStart_ = 0;
};

// A new stand-in bag with the properties.
inline CQXComPtr<IzySysPropertyBag4> bagWith(const std::vector<qxsysapi::testing::Property>& properties) {
    return CQXComPtr<IzySysPropertyBag4>::adopt(qxsysapi::testing::createBag(properties));
}

// The detail {"file","line","component"} of an exception, as one comparable text.
inline std::string siteOf(const HResultException& error) {
    return error.detail();
}

inline std::string expectedSite(const char* file, int line) {
    return std::string("{\"file\":\"") + file + "\",\"line\":" + std::to_string(line) +
           ",\"component\":\"qx6634qxfgenplugin\"}";
}

}  // namespace sysapicpp::test
