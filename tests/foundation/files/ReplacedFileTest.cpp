/*
 * Checks nameLeadsToOpenFile, which compares an open descriptor with what a path names now and
 * gives its answer through a bool and any errno through the return value. One test runs a table of
 * changes to the name, each in a fresh temporary folder with the file already open; the other
 * hands over a bad descriptor and then an unusable path.
 */
#include "foundation/files/ReplacedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/foundation/qxxlator/TempDirectory.h"

namespace qxfiles {
namespace {

namespace fs = std::filesystem;

// Whether the name leads to the file opened under it, after what another process did to the name.
TEST(ReplacedFile, ANameLeadsToTheOpenFileUntilSomethingElseTakesTheNameOrItGoes) {
    struct Case {
        const char* name;
        std::function<void(const qxxlator::test::TempDirectory&)> change;
        bool leads;
    };
    const Case cases[] = {
        {"untouched", [](const auto&) {}, true},
        {"written in place", [](const auto& folder) { folder.write("store", "more"); }, true},
        {"a file renamed over it",
         [](const auto& folder) { fs::rename(folder.write("store.new", "new"), folder / "store"); }, false},
        {"removed", [](const auto& folder) { fs::remove(folder / "store"); }, false},
        {"a link to it in its place",
         [](const auto& folder) {
             // The link still reaches the opened file, yet false is expected: the name itself is
             // now a link, so the check must not follow it.
             fs::rename(folder / "store", folder / "kept");
             fs::create_symlink(folder / "kept", folder / "store");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qxxlator::test::TempDirectory folder;
        const std::string path = folder.write("store", "old");
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        c.change(folder);
        // Starts as the opposite of the expected answer, so a call that returned 0 without writing
        // it would fail the case.
        bool leads = !c.leads;
        EXPECT_EQ(nameLeadsToOpenFile(descriptor, path, leads), 0);
        EXPECT_EQ(leads, c.leads);
        ::close(descriptor);
    }
}

TEST(ReplacedFile, ACheckThatFailsAnswersItsErrno) {
    const qxxlator::test::TempDirectory folder;
    const std::string path = folder.write("store", "old");
    bool leads = true;
    EXPECT_EQ(nameLeadsToOpenFile(-1, path, leads), EBADF);
    // leads went in as true, so a failed check must clear it.
    EXPECT_FALSE(leads);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The path uses a regular file as a folder. That is an error, unlike the removed name above,
    // which returns 0 and false.
    EXPECT_EQ(nameLeadsToOpenFile(descriptor, path + "/below", leads), ENOTDIR);
    ::close(descriptor);
}

}  // namespace
}  // namespace qxfiles
