/*
 * Ownership and string helpers for tests of the COM-style interfaces, plus a base fixture that
 * compares the live object count before and after each test. Derived fixtures call its SetUp first
 * and its TearDown last, after dropping their own objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/qxsysapi/qxsysapi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxsysapi::test {

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using Owned = std::unique_ptr<T, Releaser>;

// Consumes the string: the allocation starts at the length prefix, four bytes before the text, so
// that address is what must be freed. Null gives an empty string.
inline std::wstring takeText(zySysBStr text) {
    std::wstring result = text ? std::wstring(text) : std::wstring();
    if (text)
        std::free(reinterpret_cast<char*>(text) - sizeof(std::int32_t));
    return result;
}

// Reads the prefix in front of the first character, so the text must not be null.
inline std::int32_t storedLength(zySysBStr text) {
    std::int32_t length;
    std::memcpy(&length, reinterpret_cast<char*>(text) - sizeof length, sizeof length);
    return length;
}

// Resets the stand-in and checks that a test leaves no object of the stand-in alive.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset();
        liveAtStart_ = testing::liveObjects();
    }
    void TearDown() override {
        testing::reset();
        EXPECT_EQ(testing::liveObjects(), liveAtStart_);
    }

private:
    int liveAtStart_ = 0;
};

}  // namespace qxsysapi::test
