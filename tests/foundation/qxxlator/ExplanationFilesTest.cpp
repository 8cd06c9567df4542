/*
 * Tests the lookup of error descriptions at three levels: in one explanation file, across the
 * files of a directory, and across an errors directory with language subdirectories. Each test
 * builds its files in a temporary directory, and the read helpers run one lookup with a fresh
 * status and hand back text, code and detail together. A code that is not found gives empty text
 * with code 0, whereas unreadable or malformed input gives a failure code, and the tests keep
 * these two outcomes apart.
 */
#include "foundation/qxxlator/explanation/ExplanationFiles.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "foundation/qxxlator/explanation/DirectoryReader.h"
#include "tests/foundation/qxxlator/TempDirectory.h"

namespace qxxlator {
namespace {

using test::explanationFile;
using test::TempDirectory;

// Holds copies, because the output string and the status of a lookup end with the helper that made
// them.
struct Lookup {
    std::string text;
    std::int32_t code = 0;
    std::string detail;
};

Lookup readFile(const std::string& path, std::int32_t code) {
    qxerr::Status status;
    qxhtl::BasicString output;
    readExplanationFile(path.c_str(), code, output, status);
    return {output.c_str(), status.code, status.detailText()};
}

Lookup readDirectory(const std::string& directory, std::int32_t code) {
    qxerr::Status status;
    qxhtl::BasicString output;
    findErrorDescriptionFromDir(directory.c_str(), code, output, status);
    return {output.c_str(), status.code, status.detailText()};
}

// The language is a number that selects a subdirectory; the cases below use 0 for English and 1
// for French.
Lookup readErrorsDirectory(const std::string& directory, std::int32_t code, std::int32_t language) {
    qxerr::Status status;
    qxhtl::BasicString output;
    findErrorDescriptionFromErrorsDir(directory.c_str(), code, language, output, status);
    return {output.c_str(), status.code, status.detailText()};
}

TEST(ExplanationFile, AnswersTheCodeAskedForInDecimalOrHexadecimal) {
    TempDirectory dir;
    const std::string file = dir.write(
        "codes.txt", explanationFile({{"-52006", "Resource not found."}, {"0xBFFA0010", "Invalid value."}}));
    EXPECT_EQ(readFile(file, -52006).text, "Resource not found.");
    // The hexadecimal form is taken as a 32-bit pattern, so 0xBFFA0010 answers the negative code
    // -1074135024.
    EXPECT_EQ(readFile(file, static_cast<std::int32_t>(0xBFFA0010)).text, "Invalid value.");
    const Lookup missing = readFile(file, 42);
    EXPECT_EQ(missing.text, "");
    EXPECT_EQ(missing.code, 0);
}

TEST(ExplanationFile, KeepsInnerLineEndsAndDropsTheLastOne) {
    TempDirectory dir;
    const std::string file = dir.write("codes.txt", explanationFile({{"7", "one\r\ntwo\nthree"}}));
    // Line ends inside the text survive as written, CR LF as well as LF; just the one before the
    // closing tag is removed.
    EXPECT_EQ(readFile(file, 7).text, "one\r\ntwo\nthree");
}

TEST(ExplanationFile, MatchesTagsIgnoringCaseAndSkipsComments) {
    TempDirectory dir;
    const std::string file =
        dir.write("codes.txt",
                  "<?XML VERSION=\"1.0\" encoding=\"utf-8\"?>\n<QXDOCUMENT>\n"
                  "<qxcomment>\n<qxerror code=\"5\">\nhidden\n</qxerror>\n</qxcomment>\n"
                  "<QXERROR CODE=\"5\">\nshown\n</QXERROR>\n<qxerror code=\"5\">\nsecond\n</qxerror>\n"
                  "</qxdocument>\n");
    // Code 5 occurs three times. The entry inside the comment element is skipped although it
    // matches, and of the other two the first one wins.
    EXPECT_EQ(readFile(file, 5).text, "shown");
}

// A file without the XML header is passed over without an error, even though it holds a matching
// entry.
TEST(ExplanationFile, WithoutHeaderHasNoDescription) {
    TempDirectory dir;
    const std::string file = dir.write("codes.txt", "<qxdocument>\n<qxerror code=\"5\">\ntext\n</qxerror>\n");
    const Lookup lookup = readFile(file, 5);
    EXPECT_EQ(lookup.text, "");
    EXPECT_EQ(lookup.code, 0);
}

TEST(ExplanationFile, BrokenFilesFailWithResourceNotFound) {
    TempDirectory dir;
    struct Case {
        const char* content;
        const char* debug;
    };
    // The first file ends before the closing tag of the requested entry; the second has a code
    // that is not a number. Both must fail without leaving partial text in the output.
    const Case cases[] = {
        {"<?xml version=\"1.0\">\n<qxdocument>\n<qxerror code=\"5\">\ntext\n",
         "Bad explanation file. Could not find the end of the status code definition !"},
        {"<?xml version=\"1.0\">\n<qxdocument>\n<qxerror code=\"x\">\ntext\n</qxerror>\n",
         "Could not successfully read the status data!"},
    };
    for (const Case& c : cases) {
        const Lookup lookup = readFile(dir.write("bad.txt", c.content), 5);
        EXPECT_EQ(lookup.code, -52006) << c.content;
        EXPECT_EQ(lookup.text, "");
        EXPECT_NE(lookup.detail.find(c.debug), std::string::npos) << lookup.detail;
    }
    const Lookup missing = readFile(dir / "missing.txt", 5);
    EXPECT_EQ(missing.code, -52006);
    EXPECT_NE(
        missing.detail.find("\"qxxlator_debug\":{\"debug\":\"Could not open status explanations file\""),
        std::string::npos);
}

// The pieces must be joined without gaps or added line ends for the 3000 characters to compare
// equal.
TEST(ExplanationFile, ReadsInPiecesALineLongerThanItsBuffer) {
    TempDirectory dir;
    const std::string longLine(3000, 'x');
    const std::string file = dir.write("codes.txt", explanationFile({{"9", longLine.c_str()}}));
    EXPECT_EQ(readFile(file, 9).text, longLine);
}

TEST(ErrorDescriptionFromDir, ReadsOnlyTxtAndErrFiles) {
    TempDirectory dir;
    // None of the first three may be read: the extension is compared with its case, it must be the
    // last one in the name, and a directory is not entered even when it is called sub.txt.
    dir.write("upper.ERR", explanationFile({{"1", "upper"}}));
    dir.write("double.err.bak", explanationFile({{"1", "double"}}));
    dir.write("sub.txt/inner.txt", explanationFile({{"1", "inner"}}));
    EXPECT_EQ(readDirectory(dir.path().string(), 1).text, "");
    dir.write("lower.err", explanationFile({{"1", "lower"}}));
    EXPECT_EQ(readDirectory(dir.path().string(), 1).text, "lower");
}

TEST(ErrorDescriptionFromDir, FailsOnAMissingDirectoryOrAnUnreadableEntry) {
    TempDirectory dir;
    const Lookup missing = readDirectory(dir / "none", 1);
    EXPECT_EQ(missing.code, -52006);
    EXPECT_NE(missing.detail.find("\"internal_error\":{\"api\":\"errno\""), std::string::npos);
    EXPECT_NE(missing.detail.find("open dir failed"), std::string::npos);

    // The link's name ends in .txt but its target does not exist, so getting its file information
    // fails. That failure ends the whole lookup instead of skipping the entry.
    ASSERT_EQ(::symlink((dir / "nowhere").c_str(), (dir / "dangling.txt").c_str()), 0);
    const Lookup dangling = readDirectory(dir.path().string(), 1);
    EXPECT_EQ(dangling.code, -52006);
    EXPECT_NE(dangling.detail.find("get file info failed"), std::string::npos);
}

TEST(ErrorDescriptionFromErrorsDir, PrefersTheLanguageDirectoryThenTheErrorsDirectory) {
    TempDirectory dir;
    dir.write("French/f.txt", explanationFile({{"1", "en français"}}));
    dir.write("English/e.txt", explanationFile({{"2", "in English"}}));
    dir.write("common.txt", explanationFile({{"1", "common"}, {"2", "common"}, {"3", "common"}}));
    EXPECT_EQ(readErrorsDirectory(dir.path().string(), 1, 1).text, "en français");
    // The French directory exists but lacks code 3, so the files directly in the errors directory
    // answer. A missing language directory, by contrast, is a failure, with no fallback to the
    // common text.
    EXPECT_EQ(readErrorsDirectory(dir.path().string(), 3, 1).text, "common");
    EXPECT_EQ(readErrorsDirectory(dir.path().string(), 2, 0).text, "in English");
    EXPECT_EQ(readErrorsDirectory(dir.path().string(), 1, 2).code, -52006);  // no German directory
    EXPECT_EQ(readErrorsDirectory(dir.path().string(), 1, 9).code, -52005);  // no such language
}

TEST(ExplanationLookups, DoNothingUnderAFailedStatus) {
    TempDirectory dir;
    const std::string file = dir.write("codes.txt", explanationFile({{"1", "text"}}));
    qxerr::Status clean;
    // The old text makes it visible that the output ends up empty although the status had already
    // failed, while the status keeps its first code of -1.
    qxhtl::BasicString output("stale", clean);
    qxerr::Status status;
    qxerr::Status::setCode(status, -1);
    readExplanationFile(file.c_str(), 1, output, status);
    findErrorDescriptionFromDir(dir.path().c_str(), 1, output, status);
    EXPECT_EQ(std::string(output.c_str()), "");
    EXPECT_EQ(status.code, -1);
}

TEST(DirectoryReader, RefusesEmptyAndOverlongPaths) {
    DirectoryReader reader;
    // Clearing errno keeps a value left by earlier calls from passing as the result. The last
    // check reads from a reader whose attempts to open have all failed.
    errno = 0;
    EXPECT_EQ(reader.open(""), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(reader.open(std::string(5000, 'a').c_str()), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(reader.next(), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace qxxlator
