/*
 * Checks how a status record is filled, merged with another and handed on to the qxerr error
 * types. A record takes a code together with a component, file and line, cut to fit its fields.
 * Merging lets an error replace a warning but keeps the first of two warnings. Conversion turns
 * the record into a JSON detail on a qxerr::Status, and the scoped variant throws when it is
 * destroyed holding an error.
 */
#include "foundation/qxapal/tStatus.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxerr/Exception.h"
#include "tests/support/RaisedException.h"

namespace nQXAPALS100 {
namespace {

TEST(tStatusTest, LongPathKeepsBothEnds) {
    tStatus status;
    const std::string path = std::string(60, 'a') + std::string(10, 'm') + std::string(60, 'z');
    ASSERT_EQ(path.size(), 130u);
    EXPECT_TRUE(tStatus::setCode(status, -52008, "qx6634qxfgenplugin", path.c_str(), 77));
    EXPECT_STREQ(status.component, "qx6634qxf");
    // Of the 130 characters, 49 from each end are kept around "..", 100 in all; the ten m's and
    // eleven characters next to them on either side are lost.
    EXPECT_EQ(std::string(status.file), std::string(49, 'a') + ".." + std::string(49, 'z'));
    EXPECT_EQ(status.line, 77);
}

TEST(tStatusTest, PrecedenceAndMerge) {
    tStatus first;
    tStatus::setCode(first, 3, "a", "f1", 1);
    tStatus second;
    tStatus::setCode(second, 4, "b", "f2", 2);
    // Both codes are positive, so neither outranks the other and the earlier one stays, along with
    // its file.
    EXPECT_FALSE(tStatus::merge(first, second));
    EXPECT_EQ(first.code, 3);
    EXPECT_STREQ(first.file, "f1");

    tStatus error;
    tStatus::setCode(error, -1, "c", "f3", 3);
    error.extra[0] = 9;
    error.extra[1] = 0;
    EXPECT_TRUE(tStatus::merge(first, error));
    EXPECT_EQ(first.code, -1);
    EXPECT_EQ(first.extra[0], 9u);

    tStatus shortForm;
    // A record that declares only 16 bytes still takes the code, but its file text must stay
    // untouched.
    shortForm.structureSize = 16;
    EXPECT_TRUE(tStatus::setCode(shortForm, -7, "x", "y", 1));
    EXPECT_STREQ(shortForm.file, "");
}

TEST(tStatusTest, ConversionIntoStatus) {
    tStatus record;
    tStatus::setCode(record, -52008, "qx6634qxfgenplugin", "foundation/qxapal/x.cpp", 12);
    qxerr::Status status;
    EXPECT_TRUE(qxerr::ThrowingAPALStatus::toStatus(record, status));
    EXPECT_EQ(status.code, -52008);
    EXPECT_STREQ(status.detail, R"({"file":"foundation/qxapal/x.cpp","line":12,"component":"qx6634qxf"})");

    qxerr::Status earlier;
    qxerr::Status::setCode(earlier, -1);
    // The answer is true although nothing is copied, so it does not tell a caller that the record
    // was taken over.
    EXPECT_TRUE(qxerr::ThrowingAPALStatus::toStatus(record, earlier));
    EXPECT_EQ(earlier.code, -1);
    EXPECT_EQ(earlier.detail, nullptr);
}

TEST(tStatusTest, ScopeThrowerThrowsErrorsOnly) {
    EXPECT_EQ(qxtest::raisedCode([] {
                  qxerr::ThrowingAPALStatus scoped;
                  tStatus::setCode(scoped, -52000, "qx6634qxfgenplugin", "f.cpp", 1);
              }),
              -52000);
    EXPECT_NO_THROW({
        qxerr::ThrowingAPALStatus scoped;
        tStatus::setCode(scoped, 5, "c", "f.cpp", 1);
    });
}

}  // namespace
}  // namespace nQXAPALS100
