/*
 * Constructs the library where its shared object cannot be loaded, or with a status that has
 * already failed, and checks the status and the flags left behind.
 */
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxqpxi/DynamicQPXILibrary.h"

namespace qxqpxi {
namespace {

TEST(DynamicQPXILibraryWithoutLibrary, TheLoadFailsWithTheLoadersDetail) {
    qxerr::Status status;
    const DynamicQPXILibrary library(status);
    EXPECT_EQ(status.code, -52005);
    EXPECT_FALSE(library.isLoaded());
    EXPECT_FALSE(library.isComplete());
    const std::string detail = status.detailText();
    EXPECT_NE(detail.find("\"qxdynlib_debug\""), std::string::npos) << detail;
    EXPECT_NE(detail.find("libqxqpxi.so.1"), std::string::npos) << detail;
}

TEST(DynamicQPXILibraryWithoutLibrary, AFailedLoadStatusLoadsNothing) {
    qxerr::Status status;
    // The error is set beforehand; the constructor must keep -7 and not replace it with a load
    // error of its own.
    qxerr::Status::setCode(status, -7);
    const DynamicQPXILibrary library(status);
    EXPECT_EQ(status.code, -7);
    EXPECT_FALSE(library.isLoaded());
}

}  // namespace
}  // namespace qxqpxi
