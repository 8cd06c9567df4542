/*
 * Exercises directory creation, whole-file reading and the lookup of the shared data directory
 * against real files in a temporary folder. Each call reports through a status object, whose code
 * and JSON-like detail text the tests compare. The fixture makes the folder before a test and
 * removes it with its content afterwards. Reads that might block run under an alarm, so a
 * regression shows up as a failed expectation.
 */
#include "foundation/qxsysq/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/qxsysq/InstallDirectories.h"

namespace qxsysq {
namespace {

using ::testing::HasSubstr;

class FileSystemTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qx-sysq-" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directory(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const char* name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the content is on disk before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
};

TEST_F(FileSystemTest, MakeDirectoryCreatesOneLevelAndTellsWhetherItExisted) {
    const std::string path = (folder / "made").string();
    qxerr::Status status;
    // Starts as true so that the expectation below proves the call wrote false.
    bool existed = true;
    makeDirectory(path.c_str(), status, &existed);
    EXPECT_FALSE(existed);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::group_all,
              std::filesystem::perms::none);
    makeDirectory(path.c_str(), status, &existed);
    EXPECT_TRUE(existed);
    // The third argument is optional, and an existing directory is not an error even when the
    // caller does not ask about it.
    makeDirectory(path.c_str(), status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(status.detail, nullptr);
}

TEST_F(FileSystemTest, MakeDirectoryFailuresCarryTheirDebugSection) {
    const std::string regular = file("regular", "x");
    struct Case {
        std::string path;
        std::int32_t code;
        std::string constant;
        std::string debug;
    };
    // Three ways for the creation to fail: the path is taken by a regular file; the parent is
    // absent, which is errno 2; or the parent is a regular file, which is neither of these and
    // ends in the general mkdir failure.
    const Case cases[] = {
        {regular, -52013, "qxapalerr_objectNameCollision",
         R"("qxsysq_debug":{"desc":"path exist but not a dir","path":")" + regular + R"("})"},
        {(folder / "missing" / "child").string(), -52006, "qxapalerr_resourceNotFound",
         R"("internal_error":{"api":"errno","code":2,"string":"No such file or directory"},)"
         R"("qxsysq_debug":{"desc":"parent not found"}})"},
        {regular + "/child", -52008, "qxapalerr_osFault",
         R"("qxsysq_debug":{"desc":"mkdir failed","path":")" + regular + R"(/child"})"},
    };
    for (const Case& c : cases) {
        qxerr::Status status;
        makeDirectory(c.path.c_str(), status);
        EXPECT_EQ(status.code, c.code) << c.path;
        EXPECT_THAT(status.detailText(), HasSubstr(R"("error_constant":")" + c.constant + '"'));
        EXPECT_THAT(status.detailText(), HasSubstr(c.debug));
    }
}

TEST_F(FileSystemTest, ReadWholeFileAppendsAZeroByte) {
    for (const std::string& content : {std::string("abc\n"), std::string()}) {
        qxerr::Status status;
        // The leftover 'x' shows that old content is replaced. For "abc\n" the buffer must hold
        // five bytes, and for an empty file just the zero byte.
        std::vector<char> buffer{'x'};
        readWholeFile(file("content", content).c_str(), buffer, status);
        std::string expected = content;
        expected.push_back('\0');
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
        EXPECT_EQ(status.code, 0);
    }
}

TEST_F(FileSystemTest, ReadWholeFileReportsAMissingFile) {
    const std::string path = (folder / "absent").string();
    qxerr::Status status;
    std::vector<char> buffer;
    readWholeFile(path.c_str(), buffer, status);
    EXPECT_EQ(status.code, -52006);
    EXPECT_THAT(status.detailText(),
                HasSubstr(R"("qxsysq_debug":{"desc":"error opening file","filename":")" + path + R"("})"));
}

// A read that would wait is ended by an alarm after a few seconds, so that a blocking open fails the test
// rather than hanging it.
class AlarmAfter {
public:
    explicit AlarmAfter(unsigned seconds) {
        // The flags stay zero, so SA_RESTART is off and a blocked system call returns with EINTR
        // when the alarm fires. The empty handler matters as well, because the default action of
        // SIGALRM ends the process.
        struct sigaction wake {};
        wake.sa_handler = [](int) {};
        ::sigaction(SIGALRM, &wake, &previous_);
        ::alarm(seconds);
    }
    // The alarm is cancelled before the old handler returns; in the other order a late signal
    // could reach the default action and kill the test run.
    ~AlarmAfter() {
        ::alarm(0);
        ::sigaction(SIGALRM, &previous_, nullptr);
    }
    AlarmAfter(const AlarmAfter&) = delete;
    AlarmAfter& operator=(const AlarmAfter&) = delete;

private:
    struct sigaction previous_ {};
};

TEST_F(FileSystemTest, AnythingButARegularFileIsRefusedAtOnceWithoutWaitingForAWriter) {
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // With data waiting in the pipe a read would succeed, so the refusal must come from the file
    // type and not from a lack of content.
    ASSERT_EQ(::write(pipe[1], "data", 4), 4);
    // The /proc path names the open pipe, which gives a non-regular file that has a writer, next
    // to a fifo that has none and a directory.
    for (const std::string& path : {fifo, "/proc/self/fd/" + std::to_string(pipe[0]), folder.string()}) {
        qxerr::Status status;
        std::vector<char> buffer;
        {
            // The inner scope ends the alarm right after the read, before the checks run.
            const AlarmAfter alarm(5);
            readWholeFile(path.c_str(), buffer, status);
        }
        EXPECT_EQ(status.code, -52013) << path;
        // 22 is EINVAL on Linux; no system call has to fail for it to be reported.
        EXPECT_THAT(status.detailText(), HasSubstr(R"("api":"errno","code":22)")) << path;
        EXPECT_THAT(
            status.detailText(),
            HasSubstr(R"("qxsysq_debug":{"desc":"not a regular file","filename":")" + path + R"("})"));
        EXPECT_TRUE(buffer.empty());
    }
    ::close(pipe[0]);
    ::close(pipe[1]);
}

TEST_F(FileSystemTest, TheSharedDataDirectoryIsTheTrimmedFileContent) {
    struct Case {
        std::string path;
        const char* expected;
    };
    // Blanks, tabs and newlines around the path are removed. An empty file yields an empty
    // directory, while an absent one yields the default, and neither sets an error.
    const Case cases[] = {
        {file("padded", " \t/opt/hvsys/share \n"), "/opt/hvsys/share"},
        {file("empty", ""), ""},
        {(folder / "absent").string(), "/usr/local/hvsys/share"},
    };
    for (const Case& c : cases) {
        qxerr::Status status;
        qxhtl::BasicString directory;
        readSharedDataDir(c.path.c_str(), directory, status);
        EXPECT_STREQ(directory.c_str(), c.expected) << c.path;
        EXPECT_EQ(status.code, 0);
    }
}

}  // namespace
}  // namespace qxsysq
