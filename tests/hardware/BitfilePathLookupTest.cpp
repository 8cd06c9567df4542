/*
 * Checks how the path of an FPGA image is chosen from a driver setup string and a product code.
 * The fixture points the data root at a fixed folder, parses a setup string for its two file keys
 * and hands the parser to the lookup. Without a key the product code decides, with one key the
 * named file does, and with both the lookup raises an error.
 */
#include "hardware/BitfilePathLookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/qxerr/Status.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/hardware/BoardFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::HasSubstr;
using testing::raisedBy;

// The hex value does not fit a signed 32-bit integer, so it wraps to -1074118466, the number
// searched for in the detail text below.
constexpr std::int32_t kBothKeys = static_cast<std::int32_t>(0xBFFA40BE);

// The install's data root relocated to `root` for the test.
class BitfilePathLookupTest : public ::testing::Test {
protected:
    void relocateDataRoot(const std::string& root) {
        qxrelocations::testing::relocate("datarootdir", root);
        qxsysq::testing::rebuildRelocationTable();
    }
    void SetUp() override { relocateDataRoot("/opt/qx/share"); }
    void TearDown() override {
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
    }

    // Both tags are defined before the parse, which handles defined tags. One status runs through
    // the three calls and is checked once, with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    static std::string pathFromDriverSetup(const char* driverSetup, std::uint32_t productCode) {
        qxslid::DriverSetupParser parser;
        qxerr::Status status;
        parser.defineTag("Bitfile", status);
        parser.defineTag("QXBitfile", status);
        parser.parseDefinedTags(driverSetup, status);
        EXPECT_FALSE(status.isError());
        return getBitfilePath(parser, productCode);
    }

    qxrelocations::testing::ScopedRelocations relocations;
};

TEST_F(BitfilePathLookupTest, TheProductCodeChoosesTheFileInTheInstallsBitfileFolder) {
    const struct {
        std::uint32_t productCode;
        const char* file;
    } cases[] = {
        {30755, "velmarDriverFpgaRevA325.gqbitx"},
        {30756, "velmarDriverFpgaRevA160.gqbitx"},
        {30866, "velmarDriverFpgaRevB160-1GB.gqbitx"},
        {30867, "velmarDriverFpgaRevB325-1GB.gqbitx"},
        {30933, "ZEDo-6614.gqbitx"},
        {30934, "ZEDo-6614.gqbitx"},
        {30936, "ZEDo-6614.gqbitx"},
        {30937, "ZEDo-6634-1CH.gqbitx"},
        {30938, "ZEDo-6634-2CH.gqbitx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathFromDriverSetup("", c.productCode),
                  std::string("/opt/qx/share/qx-fgen/bitfiles/QX ZEDo-6634/") + c.file);
    // This code is known but has no file, so the result is an empty path; the unlisted 30939 below
    // raises instead.
    EXPECT_EQ(pathFromDriverSetup("", kProductCodeWithoutBitfile), "");

    const testing::Raised unknown = raisedBy([] { bitfileForProductCode(30939); });
    EXPECT_EQ(unknown.code, qxtest::kErrorSoftwareFault);
    EXPECT_THAT(unknown.detail, HasSubstr("unknown product code.. "));
}

TEST_F(BitfilePathLookupTest, ADataRootEndingInASlashGivesOneSlashBeforeTheBoardFolder) {
    for (const char* root : {"/opt/qx/", "/opt/qx /"}) {
        relocateDataRoot(root);
        EXPECT_THAT(buildBitfilePath("f.gqbitx"), HasSubstr("/qx-fgen/bitfiles/QX ZEDo-6634/f.gqbitx"))
            << root;
        EXPECT_THAT(buildBitfilePath("f.gqbitx"), ::testing::Not(HasSubstr("bitfiles//"))) << root;
    }
}

TEST_F(BitfilePathLookupTest, TheDriverSetupKeysNameAFileInTheirFolder) {
    // The two keys differ in their folder: Bitfile gives a path without the data root, QXBitfile
    // one below it. The second check shows that a named file works even for a product code without
    // a file of its own.
    EXPECT_EQ(pathFromDriverSetup("Bitfile:myImage.gqbitx", 30934), "/QX ZEDo-6634/myImage.gqbitx");
    EXPECT_EQ(pathFromDriverSetup("QXBitfile:myImage.gqbitx", kProductCodeWithoutBitfile),
              "/opt/qx/share/qx-fgen/bitfiles/QX ZEDo-6634/myImage.gqbitx");
}

TEST_F(BitfilePathLookupTest, BothKeysAreRefusedWhateverTheProductCode) {
    // The first code has a file, the second has none and 1 is not in the table above, yet the
    // error is the same: the key conflict is reported before the product code matters.
    for (const std::uint32_t productCode : {30934u, kProductCodeWithoutBitfile, 1u}) {
        const testing::Raised raised =
            raisedBy([&] { pathFromDriverSetup("Bitfile:a.gqbitx; QXBitfile:b.gqbitx", productCode); });
        EXPECT_EQ(raised.code, kBothKeys);
        EXPECT_THAT(raised.detail, HasSubstr("can't have both Bitfile and QXBitfile specified"));
        EXPECT_THAT(raised.detail, HasSubstr("-1074118466"));
    }
}

TEST_F(BitfilePathLookupTest, AKeyValueThatIsNoPlainFileNameIsRefused) {
    // The last value is built with an explicit length of 3, since a plain literal would end at the
    // null and leave the ordinary name x.
    const std::string values[] = {"../x", "..", ".", "sub/x.gqbitx", "/etc/passwd", std::string("x\0y", 3)};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        testing::Raised raised = raisedBy([&] { chooseBitfilePath(value, std::nullopt, 30934); });
        EXPECT_EQ(raised.code, qxtest::kIviInvalidValue);
        EXPECT_THAT(raised.detail, HasSubstr("Bitfile must be a file name"));
        raised = raisedBy([&] { chooseBitfilePath(std::nullopt, value, 30934); });
        EXPECT_EQ(raised.code, qxtest::kIviInvalidValue);
        EXPECT_THAT(raised.detail, HasSubstr("QXBitfile must be a file name"));
    }
    EXPECT_EQ(raisedBy([] { pathFromDriverSetup("Bitfile:../x", 30934); }).code, qxtest::kIviInvalidValue);
    // Leading dots are allowed: two dots are refused as a whole name, not as a prefix.
    EXPECT_EQ(chooseBitfilePath("..x.gqbitx", std::nullopt, 30934), "/QX ZEDo-6634/..x.gqbitx");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
