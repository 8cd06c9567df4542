/*
 * Writes calibration stores to real files and checks their contents, the errors, and what remains
 * on disk after a failure. Each test works in its own temporary directory, which is listed
 * afterwards to prove that no stray files are left. Binary files are compared with the bytes
 * saveToArchiveBytes gives for the same record, and the XML file is searched for its elements in
 * order. Failed writes are provoked by bad paths, a full device, a lowered file-size limit and
 * killing the writer; in the last two cases a complete file must survive.
 */
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataArchive.h"
#include "qxVelmarCalData/CalibrationFile.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/calbs/HexBytes.h"
#include "tests/qxVelmarCalData/CalDataSamples.h"
#include "tests/support/KillWhileWriting.h"
#include "tests/support/RaisedException.h"

namespace qxvelmarcaldata {
namespace {

using ::testing::HasSubstr;

class CalibrationFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the path, so tests running side by side in separate processes
        // do not share files.
        directory_ = std::filesystem::temp_directory_path() / ("h15-calfile-" + std::string(test->name()));
        // Clears what an earlier run that never reached TearDown may have left, as the tests
        // compare whole directory listings.
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        // The manufacturing record is not filled and keeps its defaults, which the XML test relies
        // on for signature 42 and the model name.
        store_.externalCalData = testing::filledExternalCalData();
        store_.selfCalData = testing::filledSelfCalData();
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return (directory_ / name).string(); }

    // Reads in binary mode so that no byte is translated. A file that cannot be opened gives an
    // empty string, which then fails the comparison.
    static std::string contentsOf(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    template <class Record>
    static std::string archiveOf(const Record& record) {
        std::string bytes;
        saveToArchiveBytes(record, bytes);
        return bytes;
    }

    // The order of the names is unspecified; sort them before comparing more than one.
    std::vector<std::string> filesInDirectory() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path directory_;
    VelmarCalData store_;
};

// Lowers this process's file-size limit for its lifetime; writes beyond it fail with EFBIG instead of
// raising SIGXFSZ.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, so there is no moment in which an oversized
    // write could end the process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit is lowered. The hard limit stays, which allows an unprivileged
        // process to raise the soft one again.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores in reverse order, so the default signal action does not return while the low limit
    // still holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(CalibrationFileTest, BinaryFileHoldsTheSelectedRecord) {
    // Selector 1 picks the self-calibration record, 2 the external one, 3 the manufacturing one
    // and 4 the whole store.
    const struct {
        std::uint32_t selector;
        std::string expected;
    } cases[] = {
        {1, archiveOf(store_.selfCalData)},
        {2, archiveOf(store_.externalCalData)},
        {3, archiveOf(store_.manufacturingCalData)},
        {4, archiveOf(store_)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        // All cases write to the same path, so bytes left over from the previous file would break
        // the comparison too.
        store_.serializeToBinaryFile(c.selector, path("cal.bin"));
        EXPECT_EQ(contentsOf(path("cal.bin")), c.expected);
    }
    // The whole store: header, then manufacturing, external and self-calibration records.
    const std::string whole = contentsOf(path("cal.bin"));
    const std::string manufacturing = archiveOf(store_.manufacturingCalData).substr(27);
    EXPECT_EQ(whole.substr(0, 27), calbs::testing::archiveHeader());
    EXPECT_EQ(whole.substr(27, 2), std::string(2, '\0'));  // the store's own preamble
    // The manufacturing record comes first in the store, so its types get their preambles here
    // just as in an archive of its own, and the bytes match from offset 29 on.
    EXPECT_EQ(whole.substr(29, manufacturing.size()), manufacturing);
}

TEST_F(CalibrationFileTest, UnknownSelectorIsRefusedAndLeavesTheFileAlone) {
    std::ofstream(path("cal.bin")) << "kept";
    // The values just below and just above the valid range of 1 to 4.
    for (std::uint32_t selector : {0u, 5u}) {
        const qxtest::Raised refused =
            qxtest::raisedBy([&] { store_.serializeToBinaryFile(selector, path("cal.bin")); });
        EXPECT_EQ(static_cast<std::uint32_t>(refused.code), 0xBFFA0010u) << "for " << selector;
        EXPECT_THAT(refused.detail,
                    HasSubstr(R"x("error_constant":"(((-2147483647L-1) + 0x3FFA0000L) + 0x10)")x"));
    }
    EXPECT_EQ(contentsOf(path("cal.bin")), "kept");
    // With no file there beforehand, a refused selector must not create one.
    EXPECT_EQ(qxtest::raisedCode([&] { store_.serializeToBinaryFile(9, path("new.bin")); }),
              static_cast<std::int32_t>(0xBFFA0010));
    EXPECT_FALSE(std::filesystem::exists(path("new.bin")));
}

TEST_F(CalibrationFileTest, FileThatCannotBeWrittenIsAnError) {
    const std::string missing = path("no-such-folder/cal.xml");
    const qxtest::Raised refused = qxtest::raisedBy([&] { store_.serializeToXmlFile(missing); });
    EXPECT_EQ(static_cast<std::uint32_t>(refused.code), 0xBFFA0004u);
    EXPECT_THAT(refused.detail, HasSubstr("kUsageTypeFilePath"));
    EXPECT_THAT(refused.detail, HasSubstr("no-such-folder/cal.xml"));
    // The target is an existing directory, which cannot be replaced by a file.
    EXPECT_EQ(qxtest::raisedCode([&] { store_.serializeToBinaryFile(4, directory_.string()); }),
              static_cast<std::int32_t>(0xBFFA0004));
    // On Linux this device accepts being opened but fails every write for lack of space. The check
    // is skipped on systems without it.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(qxtest::raisedCode([&] { store_.serializeToBinaryFile(4, "/dev/full"); }),
                  static_cast<std::int32_t>(0xBFFA0004));
    }
}

TEST_F(CalibrationFileTest, FailedRewriteKeepsTheOldFileAndReportsTheErrno) {
    const std::string old(4096, 'o');
    // The old file is written before the limit applies, so it may be larger than the 1024 bytes
    // allowed later.
    std::ofstream(path("cal.bin"), std::ios::binary) << old;
    const qxtest::Raised refused = qxtest::raisedBy([&] {
        // Lives only inside the lambda, so the limit is lifted while the exception unwinds and
        // does not affect the checks that follow.
        const FileSizeLimit limit(1024);
        // 2048 bytes against a limit of 1024, so the write fails after it has begun rather than on
        // opening the file.
        writeCalibrationFile(path("cal.bin"), std::string(2048, 'n'));
    });
    EXPECT_EQ(static_cast<std::uint32_t>(refused.code), 0xBFFA0004u);
    EXPECT_THAT(refused.detail, HasSubstr(path("cal.bin")));
    EXPECT_THAT(refused.detail, HasSubstr(R"("internal_error":{"api":"errno","code":27,)"));  // EFBIG
    EXPECT_EQ(contentsOf(path("cal.bin")), old);
    // The failed write must also have removed any temporary file it made.
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"cal.bin"});
}

TEST_F(CalibrationFileTest, RewriteReplacesTheBytesAndKeepsPermissionsAndLinks) {
    std::ofstream(path("cal.bin"), std::ios::binary) << "old";
    // Mode 0640, which a newly created file would not normally get under the common umask of 022,
    // so replacing the file without copying its mode would be noticed.
    std::filesystem::permissions(path("cal.bin"), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write |
                                                      std::filesystem::perms::group_read);
    std::filesystem::create_symlink(path("cal.bin"), path("link.bin"));
    // Writes through the link: the target must get the new bytes while the link itself stays a
    // link.
    writeCalibrationFile(path("link.bin"), "new");
    EXPECT_EQ(contentsOf(path("cal.bin")), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.bin")));
    EXPECT_EQ(std::filesystem::status(path("cal.bin")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    std::vector<std::string> files = filesInDirectory();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"cal.bin", "link.bin"}));
}

// A calibration write killed at random moments leaves the old file or the new one whole, and the next
// write finds no temporary file of the killed one.
TEST_F(CalibrationFileTest, AKilledWriteLeavesTheOldOrTheNewFileAndNoTemporaryFile) {
    // The two contents differ in both length and letter, so a truncated or mixed file equals
    // neither.
    const std::string old(200000, 'o');
    const std::string replacement(300000, 'n');
    writeCalibrationFile(path("cal.bin"), old);
    bool writeOld = false;
    qxtest::killWhileWriting(
        25, std::chrono::microseconds(3000),
        [&] {
            writeCalibrationFile(path("cal.bin"), writeOld ? old : replacement);
            // Alternates the contents, so successive writes in one run of this closure each change
            // the file.
            writeOld = !writeOld;
        },
        [&] {
            const std::string now = contentsOf(path("cal.bin"));
            EXPECT_TRUE(now == old || now == replacement) << now.size() << " bytes";
        });
    // One undisturbed write after the last kill; only then must the directory hold nothing but the
    // calibration file.
    writeCalibrationFile(path("cal.bin"), old);
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"cal.bin"});
}

TEST_F(CalibrationFileTest, XmlFileNestsTheRecordsUnderData) {
    store_.serializeToXmlFile(path("cal.xml"));
    const std::string xml = contentsOf(path("cal.xml"));
    EXPECT_THAT(xml, HasSubstr("<!DOCTYPE boost_serialization>"));
    EXPECT_THAT(xml, HasSubstr("signature=\"serialization::archive\""));
    // An entry ending in a space matches a start tag that carries attributes, and one ending in an
    // angle bracket matches a tag without them. Many of these names occur more than once in the
    // file, so each entry stands for its next occurrence after the previous match.
    const char* const inOrder[] = {"<data ",
                                   "<manufacturingCalData ",
                                   "<revisionInfo ",
                                   "<signature>42</signature>",
                                   "<moduleInfo ",
                                   "<modelName>qxVelmar</modelName>",
                                   "<externalCalData ",
                                   "<miscInfo>",
                                   "<calAdcAdjustmentInfo ",
                                   "<date>",
                                   "<timeMsb>",
                                   "<timeLsb>",
                                   "<valid>1</valid>",
                                   "<channelFlatnessCorrectionCoefficients ",
                                   "<count>2</count>",
                                   "<item_version>0</item_version>",
                                   "<item ",
                                   "<universalCorrectionFactor ",
                                   "<first>",
                                   "<second>",
                                   "<selfCalData ",
                                   "<dcCalInfo ",
                                   "<residualGains ",
                                   "<fineAttenuationDB>",
                                   "<reservedFieldMap>",
                                   "</data>"};
    std::size_t position = 0;
    for (const char* element : inOrder) {
        SCOPED_TRACE(element);
        // Searching from the last match is what enforces the order: an element that occurs only
        // earlier in the file is reported as missing.
        const std::size_t found = xml.find(element, position);
        // Fatal, because npos as the next starting point would make all later searches fail as
        // well.
        ASSERT_NE(found, std::string::npos);
        position = found;
    }
}

}  // namespace
}  // namespace qxvelmarcaldata
