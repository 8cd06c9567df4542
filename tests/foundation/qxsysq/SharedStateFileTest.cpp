/*
 * Checks how files are opened in a directory that other users may write to. Opening must refuse
 * links and special files placed under the expected name, apply the requested mode only to a file
 * it creates, and return -1 with a filled status on refusal. The fixture provides the shared
 * directory and, beside it, a file that must come through unchanged. The last test uses the
 * allocation hook to check that the reported errno is that of the failed call.
 */
#include "foundation/qxsysq/SharedStateFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/foundation/qxsysq/ErrnoSettingNew.h"

namespace qxsysq {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class SharedStateFileTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("qx-sysq-shared-" + std::to_string(::getpid()));
    fs::path shared = folder / "shared";
    fs::path outside = folder / "outside";

    void SetUp() override {
        fs::create_directories(shared);
        // This file is the target of the planted links. Its text and its unusual mode 0640 reveal
        // a write or a mode change that went through one.
        std::ofstream(outside, std::ios::binary) << "precious";
        fs::permissions(outside, fs::perms(0640));
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static mode_t modeOf(const fs::path& path) {
        // lstat reports on the path itself, so a link would show its own mode and not that of its
        // target.
        struct stat information {};
        ::lstat(path.c_str(), &information);
        return information.st_mode & 07777;
    }
    int open(const char* name, qxerr::Status& status, bool* created = nullptr,
             SharedStateFileRequest request = {}) {
        return openSharedStateFile(shared.c_str(), name, request, created, status);
    }
};

// O_NOFOLLOW refuses a link whoever runs the test, root included.
TEST_F(SharedStateFileTest, WhatOthersCouldPlantIsRefusedNamingThePathAndLeftAlone) {
    struct Plant {
        const char* what;
        std::function<void(const fs::path&)> plant;
        std::int32_t code;
    };
    // The link and fifo cases share one code, and the directory has another. The hard link needs a
    // check of its own, because O_NOFOLLOW concerns symbolic links and a hard link looks like a
    // regular file.
    const Plant plants[] = {
        {"link to a file", [&](const fs::path& at) { fs::create_symlink(outside, at); }, -52013},
        {"dangling link", [&](const fs::path& at) { fs::create_symlink(folder / "nowhere", at); }, -52013},
        {"hard link", [&](const fs::path& at) { fs::create_hard_link(outside, at); }, -52013},
        {"fifo", [](const fs::path& at) { ::mkfifo(at.c_str(), 0666); }, -52013},
        {"directory", [](const fs::path& at) { fs::create_directory(at); }, -52006},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        // Each round uses the same name, so the plant is removed at the end of the loop to make
        // room for the next.
        const fs::path at = shared / "planted";
        p.plant(at);
        qxerr::Status status;
        EXPECT_EQ(open("planted", status), -1);
        EXPECT_EQ(status.code, p.code);
        EXPECT_THAT(status.detailText(), HasSubstr(at.string()));
        EXPECT_EQ(content(outside), "precious");
        EXPECT_EQ(modeOf(outside), 0640u);
        // Opening the dangling link with creation allowed would have made this file outside the
        // shared directory.
        EXPECT_FALSE(fs::exists(folder / "nowhere"));
        fs::remove(at);
    }
}

// The directory part must not be a link either, both when a file is opened in it and when the
// directory itself is to be made.
TEST_F(SharedStateFileTest, ALinkInPlaceOfTheDirectoryIsRefused) {
    fs::create_directory(folder / "elsewhere");
    fs::create_directory_symlink(folder / "elsewhere", folder / "linked");
    qxerr::Status status;
    EXPECT_EQ(openSharedStateFile((folder / "linked").c_str(), "file", {}, nullptr, status), -1);
    EXPECT_EQ(status.code, -52013);
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    qxerr::Status made;
    makeSharedStateDirectory((folder / "linked").c_str(), made);
    EXPECT_EQ(made.code, -52013);
    EXPECT_THAT(made.detailText(), HasSubstr((folder / "linked").string()));
}

TEST_F(SharedStateFileTest, OnlyAFileThisCallCreatesGetsItsMode) {
    // Under this mask a plain creation with 0644 gives 0644 & ~077 = 0600, so the expected 0644
    // shows that the mode is set regardless of the mask. The old mask is restored before the first
    // assertion that could leave the test.
    const mode_t previous = ::umask(077);
    qxerr::Status status;
    bool created = false;
    SharedStateFileRequest request;
    request.mode = 0644;
    const int fresh = open("fresh", status, &created, request);
    ::umask(previous);
    ASSERT_GE(fresh, 0) << status.detailText();
    ::close(fresh);
    EXPECT_TRUE(created);
    EXPECT_EQ(modeOf(shared / "fresh"), 0644u);

    std::ofstream(shared / "existing", std::ios::binary) << "kept";
    // 0604 differs from the requested 0644, which makes a change to an existing file's mode
    // visible. The text likewise shows that opening does not truncate.
    fs::permissions(shared / "existing", fs::perms(0604));
    const int existing = open("existing", status, &created, request);
    ASSERT_GE(existing, 0) << status.detailText();
    ::close(existing);
    EXPECT_FALSE(created);
    EXPECT_EQ(modeOf(shared / "existing"), 0604u);
    EXPECT_EQ(content(shared / "existing"), "kept");
}

TEST_F(SharedStateFileTest, AMissingFileIsNotCreatedWhenNotAsked) {
    qxerr::Status status;
    SharedStateFileRequest request;
    // Without creation a missing file is an error, and the attempt must leave nothing behind.
    request.createIfMissing = false;
    EXPECT_EQ(open("missing", status, nullptr, request), -1);
    EXPECT_EQ(status.code, -52006);
    EXPECT_FALSE(fs::exists(shared / "missing"));
}

// The report names the errno of the failed call, whatever building the report does to errno.
TEST_F(SharedStateFileTest, ADirectoryThatCannotBeMadeReportsTheErrnoOfTheRefusal) {
    // A name of 300 characters exceeds the usual limit of 255, so mkdir fails with ENAMETOOLONG,
    // which is 36 on Linux.
    const std::string tooLong = (shared / std::string(300, 'd')).string();
    qxerr::Status status;
    {
        // While this object lives, allocations set errno to ENOMEM, which is 12. A report that
        // read errno after building a string would show 12 in place of 36.
        const qxtest::AllocationsSetErrno allocations(ENOMEM);
        makeSharedStateDirectory(tooLong.c_str(), status);
    }
    EXPECT_EQ(status.code, -52006);
    EXPECT_THAT(status.detailText(), HasSubstr("\"kSidlUsageTypeErrno\",\"value\":36"));
}

}  // namespace
}  // namespace qxsysq
