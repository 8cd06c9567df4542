/*
 * Checks how names are tested for valid UTF-8 and how a bad one is shown in the refusal. Two of
 * the checks throw an exception and the third reports through a status, all with code -52027. The
 * bytes that are not text appear in hex, so the detail itself remains readable.
 */
#include "foundation/qxhtl/NameText.h"

#include <gmock/gmock.h>

#include <clocale>
#include <functional>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "tests/support/Utf8Locale.h"

namespace {

using ::testing::HasSubstr;

TEST(VisibleBytes, KeepsWholeCharactersAndWritesEveryOtherByteInHex) {
    EXPECT_EQ(qxsstutf8::visibleBytes("PXI1Slot2"), "PXI1Slot2");
    EXPECT_EQ(qxsstutf8::visibleBytes("\xFF\xFE"), "\\xFF\\xFE");
    // The pair C3 A4 is a whole character and stays; the C3 at the end lacks its second byte and
    // is written as hex.
    EXPECT_EQ(qxsstutf8::visibleBytes("W\xC3\xA4lle\xC3"), "W\xC3\xA4lle\\xC3");
    EXPECT_EQ(qxsstutf8::visibleBytes("\xED\xA0\x80x"), "\\xED\\xA0\\x80x") << "an encoded surrogate";
}

// In the C.UTF-8 locale the conversion refuses what is not UTF-8, as the check of a UTF-8 name does.
using NameTextTest = qxtest::InUtf8Locale;

TEST_F(NameTextTest, ANameThatIsNotTextIsRefusedNamingTheParameterAndTheName) {
    const std::function<void(const char*)> checks[] = {
        [](const char* name) { qxsstutf8::nameInUtf8(name, "resourceName"); },
        [](const char* name) { qxsstutf8::requireUtf8Name(name, "resourceName"); },
    };
    for (const auto& check : checks) {
        EXPECT_NO_THROW(check("PXI1Slot\xC3\xA4"));
        // A null name passes both checks.
        EXPECT_NO_THROW(check(nullptr));
        try {
            check("PXI\xFF\xFE");
            ADD_FAILURE() << "taken";
        } catch (const qxerr::Exception& refusal) {
            EXPECT_EQ(refusal.code(), -52027);
            EXPECT_THAT(refusal.status().detailText(), HasSubstr("resourceName"));
            // The backslashes are doubled because the detail is JSON, which escapes those already
            // put in by the hex form.
            EXPECT_THAT(refusal.status().detailText(), HasSubstr(R"(PXI\\xFF\\xFE)"));
        }
    }
    EXPECT_EQ(qxsstutf8::nameInUtf8("PXI1Slot\xC3\xA4", "resourceName"), "PXI1Slot\xC3\xA4");
}

TEST_F(NameTextTest, TheStatusPassingCheckLeavesAnEarlierErrorAlone) {
    qxerr::Status status;
    qxerr::Status::setCode(status, -7);
    // The name is good, but false comes back because the status had failed before.
    EXPECT_FALSE(qxsstutf8::checkUtf8Name("ok", "devicePath", status));
    EXPECT_EQ(status.code, -7);
    qxerr::Status fresh;
    EXPECT_FALSE(qxsstutf8::checkUtf8Name("\xFF", "devicePath", fresh));
    EXPECT_EQ(fresh.code, -52027);
}

}  // namespace
