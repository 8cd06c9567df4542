#include <gtest/gtest.h>

#include <string>

#include "platform/qxrelocations/qxrelocations.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"

namespace {

using qxrelocations::testing::ScopedRelocations;

TEST(RelocationsStandInTest, AnswersAsSetAndRefusesAPathThatDoesNotFit) {
    ScopedRelocations relocations;
    char buffer[16] = "unchanged";
    EXPECT_EQ(get_relocated_dir("datadir", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "unchanged");

    qxrelocations::testing::relocate("datadir", "/tmp/data");
    EXPECT_EQ(get_relocated_dir("datadir", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "/tmp/data");

    qxrelocations::testing::relocate("libdir", std::string(16, 'x'));
    EXPECT_LT(get_relocated_dir("libdir", buffer, sizeof buffer), 0);
    qxrelocations::testing::fail("bindir", -3);
    EXPECT_EQ(get_relocated_dir("bindir", buffer, sizeof buffer), -3);
    EXPECT_EQ(qxrelocations_testing_queryCount(), 4);
}

}  // namespace
