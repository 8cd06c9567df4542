/*
 * Tests a lock kept in a file beside the store, named after it with ".lock" added. Separate lock
 * objects in one process stand in for separate processes, and short deadlines of 20 ms turn a held
 * lock into the timeout code -52007. The fixture gives each test a folder of its own and removes
 * it afterwards.
 */
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxafa/FileLock.h"
#include "tests/support/RaisedException.h"

namespace qxafa {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FileLockTest : public ::testing::Test {
protected:
    FileLockTest() {
        std::string pattern = (fs::temp_directory_path() / "qx-filelock-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~FileLockTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string store() const { return (folder / "store").string(); }

    fs::path folder;
};

// Two locks of one file exclude each other as two processes' would: each has an open file of its own.
TEST_F(FileLockTest, ALockFileReplacedWhileHeldIsFollowedByTheNextHolder) {
    FileLock first(store());
    FileLock second(store());
    EXPECT_EQ(first.path(), store() + ".lock");
    first.lockUntil(qxfiles::lockDeadline());
    EXPECT_EQ(qxtest::raisedCode([&] { second.lockUntil(std::chrono::steady_clock::now() + 20ms); }), -52007);

    std::ofstream(store() + ".lock.new") << "";
    // The rename puts a new file under the name while the first lock still holds the old one. If
    // the second then locked the old file, the third could lock the new one and both would hold
    // the store.
    fs::rename(store() + ".lock.new", store() + ".lock");
    first.unlock();
    second.lockUntil(qxfiles::lockDeadline());
    FileLock third(store());
    EXPECT_EQ(qxtest::raisedCode([&] { third.lockUntil(std::chrono::steady_clock::now() + 20ms); }), -52007)
        << "the second holds the file that bears the name";
    second.unlock();
    third.lockUntil(qxfiles::lockDeadline());
    third.unlock();
}

TEST_F(FileLockTest, ALinkInPlaceOfTheLockFileIsRefusedAndNamed) {
    std::ofstream(folder / "target") << "kept";
    fs::create_symlink(folder / "target", store() + ".lock");
    const qxtest::Raised refused = qxtest::raisedBy([&] { FileLock lock(store()); });
    EXPECT_EQ(refused.code, -52013);
    EXPECT_NE(refused.detail.find(store() + ".lock"), std::string::npos) << refused.detail;
    // Still the four bytes of "kept", so the refusal came before anything was written through the
    // link.
    EXPECT_EQ(fs::file_size(folder / "target"), 4u);
}

}  // namespace
}  // namespace qxafa
