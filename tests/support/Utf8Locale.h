#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace qxtest {

// Runs each test in the C.UTF-8 locale, where a multibyte conversion refuses what is not UTF-8, and puts
// the previous locale back afterwards.
class InUtf8Locale : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_CTYPE, nullptr);
        if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
            GTEST_SKIP() << "no C.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

private:
    std::string previous_;
};

}  // namespace qxtest
