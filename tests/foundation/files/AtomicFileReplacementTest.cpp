/*
 * Tests replacing a file through a temporary neighbour, on real files in a temporary folder. The
 * cases cover which leftover temporaries are cleared away, which mode and owner the result has,
 * and which existing objects are refused. Both functions return 0 on success and otherwise an
 * error number or kNotARegularFile.
 */
#include "foundation/files/AtomicFileReplacement.h"

#include "foundation/files/RegularFileReading.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/KillWhileWriting.h"

namespace qxfiles {
namespace {

// The id of a process that has ended and been reaped.
pid_t endedProcess() {
    // The child leaves through _exit so that it neither runs the test program's exit handlers nor
    // flushes its copied buffers. Without the wait it would remain a zombie, whose id still counts
    // as existing.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Directory iteration has no specified order, so the names are sorted before they are compared.
std::vector<std::string> sortedNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names = qxtest::fileNamesIn(folder);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileReplacement, TemporaryFilesOfEndedProcessesGoAndOthersStay) {
    const qxxlator::test::TempDirectory folder;
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    // Each name fails the cleanup pattern in one respect: the process is still running, the number
    // after the id is missing, it has a trailing letter, or the temporary belongs to another file.
    const std::vector<std::string> kept = {"cal.bin.tmp-" + alive + "-3", "cal.bin.tmp-" + dead,
                                           "cal.bin.tmp-" + dead + "-1x", "other.bin.tmp-" + dead + "-1"};
    for (const std::string& name : kept)
        std::ofstream(folder / name) << "kept";
    std::ofstream(folder / ("cal.bin.tmp-" + dead + "-7")) << "stale";

    ASSERT_EQ(replaceFileAtomically(folder / "cal.bin", "new"), 0);
    EXPECT_EQ(qxtest::fileContents(folder / "cal.bin"), "new");
    std::vector<std::string> expected = kept;
    expected.push_back("cal.bin");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedNamesIn(folder.path()), expected);
}

TEST(AtomicFileReplacement, ANewFileGetsTheModeOfCreationAndAFailureItsErrno) {
    const qxxlator::test::TempDirectory folder;
    // The umask belongs to the whole process, so it is restored before an assertion can leave the
    // test. With 027, creation mode 0666 becomes 0640.
    const mode_t previous = ::umask(027);
    const int created = replaceFileAtomically(folder / "new.bin", "n");
    ::umask(previous);
    ASSERT_EQ(created, 0);
    struct stat status {};
    ASSERT_EQ(::stat((folder / "new.bin").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(replaceFileAtomically(folder / "missing/new.bin", "n"), ENOENT);
}

// In a folder that others may write, whatever bears the name is never followed nor written in place.
TEST(AtomicFileReplacement, ASharedFileIsReplacedOnlyWhenItIsARegularFile) {
    const qxxlator::test::TempDirectory folder;
    std::ofstream(folder / "target") << "kept";
    std::filesystem::create_symlink(folder / "target", folder / "link");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder");
    // A followed link would overwrite its target, and an ordinary open of a fifo for writing would
    // block for lack of a reader, so both must be recognised beforehand.
    const struct {
        const char* name;
        int error;
    } refusals[] = {{"link", ELOOP}, {"fifo", kNotARegularFile}, {"folder", kNotARegularFile}};
    for (const auto& refusal : refusals)
        EXPECT_EQ(replaceSharedFileAtomically(folder / refusal.name, "new"), refusal.error) << refusal.name;
    EXPECT_EQ(qxtest::fileContents(folder / "target"), "kept");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));

    // The unusual mode 0604 shows that the replacement takes over the old file's permissions and
    // does not fall back on those of a new file.
    ASSERT_EQ(::chmod((folder / "target").c_str(), 0604), 0);
    ASSERT_EQ(replaceSharedFileAtomically(folder / "target", "new"), 0);
    EXPECT_EQ(qxtest::fileContents(folder / "target"), "new");
    struct stat status {};
    ASSERT_EQ(::stat((folder / "target").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(status.st_uid, ::geteuid());
}

}  // namespace
}  // namespace qxfiles
