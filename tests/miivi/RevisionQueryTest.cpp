// The revision read from the installation's version file, directly and through the engine callbacks.
#include "miivi/revision/RevisionQuery.h"

#include <gmock/gmock.h>

#include <string>

#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace miivitest {
namespace {

// Checks how a driver's revision is read from a text file under the data-root directory, first by
// calling RevisionQuery and readVersionFile directly, then by asking an engine session whose
// attributes have the callbacks registered. The fixture redirects the data root before each test
// body runs, so a test decides the outcome by writing a version file or leaving it out.
// Relocations outlive a single test, so the fixture also undoes them.
constexpr std::int32_t kVersionFileNotFound = static_cast<std::int32_t>(0xBFFA9171);

// The data-root directory moved into a folder of the test's own.
struct RevisionQueryTest : ::testing::Test {
    qxrelocations::testing::ScopedRelocations relocations;
    qxxlator::test::TempDirectory dataRoot;

    // The table is rebuilt after the relocation changes, and again after the reset in the
    // destructor, so that it matches the relocations in force.
    RevisionQueryTest() {
        qxrelocations::testing::relocate("datarootdir", dataRoot.path().string());
        qxsysq::testing::rebuildRelocationTable();
    }
    // The destructor body runs before the members are destroyed, so the data root has stopped
    // pointing at the folder by the time dataRoot goes away.
    ~RevisionQueryTest() override {
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
    }
    // With the defaults the text lands in qx-fgen/version/qxFgen6634.txt. Calling it again with
    // the same names changes the revision in the middle of a test.
    void writeVersion(const std::string& text, const std::string& directory = "qx-fgen",
                      const std::string& component = "qxFgen6634") {
        dataRoot.write(directory + "/version/" + component + ".txt", text);
    }
};

TEST_F(RevisionQueryTest, ReadsMajorAndMinorFromTheVersionText) {
    writeVersion("23.5.0\n");
    miivi::RevisionQuery query("qxFgen6634", "qx-fgen");
    std::int32_t major = 0;
    std::int32_t minor = 0;
    query.majorVersion(&major);
    query.minorVersion(&minor);
    EXPECT_EQ(major, 23);
    EXPECT_EQ(minor, 5);

    // The query object made for 23.5.0 must now answer 7, so it may not keep its first answer. A
    // text without a dot has minor version 0.
    writeVersion("7");
    query.minorVersion(&minor);
    query.majorVersion(&major);
    EXPECT_EQ(major, 7);
    EXPECT_EQ(minor, 0);

    // A null directory stands for qxModInst, which is why the file is written there.
    writeVersion("4.1", "qxModInst", "other");
    miivi::RevisionQuery module("other", nullptr);
    module.minorVersion(&minor);
    EXPECT_EQ(minor, 1);
    EXPECT_EQ(thrownBy([&] { query.majorVersion(nullptr); }).code(), static_cast<std::int32_t>(0xBFFA0058));
}

TEST_F(RevisionQueryTest, AMissingFileGivesItsCodeAlone) {
    qxerr::Status status;
    qxhtl::BasicString text;
    miivi::readVersionFile("qxFgen6634", "qx-fgen", text, status);
    EXPECT_EQ(status.code, kVersionFileNotFound);
    EXPECT_STREQ(status.detailText(), "");
    // readVersionFile reports through the status, while RevisionQuery throws an exception with the
    // same code.
    std::int32_t major = 0;
    EXPECT_EQ(thrownBy([&] { miivi::RevisionQuery("qxFgen6634", "qx-fgen").majorVersion(&major); }).code(),
              kVersionFileNotFound);
}

TEST_F(RevisionQueryTest, OpensALongPathWhole) {
    const std::string directory = std::string(120, 'd');
    writeVersion("9.8.7", directory);
    qxerr::Status status;
    qxhtl::BasicString text;
    miivi::readVersionFile("qxFgen6634", directory.c_str(), text, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_STREQ(text.c_str(), "9.8.7");
}

TEST_F(RevisionQueryTest, TheEngineAnswersThroughTheCallbacks) {
    writeVersion("23.5.0\n");
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    miivi::RevisionQuery::registerCallbacks(wrapper);
    for (ViAttr id : {IVI_ATTR_SPECIFIC_DRIVER_REVISION, IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION,
                      IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION}) {
        IviAttrFlags flags = 0;
        ASSERT_EQ(Ivi_GetAttributeFlags(vi, id, &flags), VI_SUCCESS);
        // Masking the bit leaves the attribute's other flags out of the check.
        EXPECT_EQ(flags & 0x4000, 0x4000) << id;
    }
    char revision[256] = "";
    miivi::RevisionQuery("qxFgen6634", "qx-fgen").driverRevision(wrapper, revision);
    // The newline stays: the revision is the file's text untrimmed, unlike the numbers taken from
    // it.
    EXPECT_STREQ(revision, "23.5.0\n");
    ViInt32 major = 0;
    ViInt32 minor = 0;
    EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, 0, &major), VI_SUCCESS);
    EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION, 0, &minor), VI_SUCCESS);
    EXPECT_EQ(major, 23);
    EXPECT_EQ(minor, 5);

    writeVersion(std::string(300, 'r'));
    // Invalidated after the rewrite, so that no revision held from the earlier text can answer.
    Ivi_InvalidateAllAttributes(vi);
    miivi::RevisionQuery("qxFgen6634", "qx-fgen").driverRevision(wrapper, revision);
    // 300 characters are cut to 255, which with the terminator fill the 256-byte buffer.
    EXPECT_EQ(std::string(revision), std::string(255, 'r'));
}

TEST_F(RevisionQueryTest, ACallbackFailureBecomesTheSessionsErrorInformation) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    miivi::RevisionQuery::registerCallbacks(wrapper);
    ViInt32 major = 0;
    // No version file was written, so the read callback fails. Its code must come back as the
    // getter's status and also as the session's primary error.
    EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, 0, &major),
              kVersionFileNotFound);
    EXPECT_EQ(takeErrorInfo(vi).primary, kVersionFileNotFound);
}

}  // namespace
}  // namespace miivitest
