/*
 * Constructs the library where `qxqpxi_duplicate` cannot be resolved: the status carries an error
 * naming that symbol, and the library counts as loaded but not complete.
 */
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxqpxi/DynamicQPXILibrary.h"

namespace qxqpxi {
namespace {

TEST(DynamicQPXILibraryMissingEntryPoint, TheLoadFailsNamingTheSymbolAndKeepsTheLibraryOpen) {
    qxerr::Status status;
    const DynamicQPXILibrary library(status);
    EXPECT_EQ(status.code, -52005);
    EXPECT_TRUE(library.isLoaded());
    EXPECT_FALSE(library.isComplete());
    const std::string detail = status.detailText();
    EXPECT_NE(detail.find("qxqpxi_duplicate"), std::string::npos) << detail;
}

}  // namespace
}  // namespace qxqpxi
