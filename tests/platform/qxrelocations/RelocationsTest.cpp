#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/qxrelocations/qxrelocations.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"

namespace {

using qxrelocations::testing::ScopedRelocations;
using Query = int (*)(const char*, char*, int);

// The answer of `query` for `name`: its path when relocated, "" when not.
std::string relocated(Query query, const char* name) {
    // A path that does not fit with its terminator gives a negative result, which fails the
    // expectation below and still returns the empty text.
    char buffer[256] = "";
    const int result = query(name, buffer, sizeof buffer);
    EXPECT_GE(result, 0) << name;
    return result > 0 ? buffer : "";
}

TEST(RelocationsStandInTest, AnswersAsSetAndRefusesAPathThatDoesNotFit) {
    ScopedRelocations relocations;
    // Sixteen bytes hold fifteen characters and the terminator. The initial text shows that an
    // answer of 0 leaves the buffer alone.
    char buffer[16] = "unchanged";
    EXPECT_EQ(get_relocated_dir("datadir", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "unchanged");

    qxrelocations::testing::relocate("datadir", "/tmp/data");
    EXPECT_EQ(get_relocated_dir("datadir", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "/tmp/data");

    // Sixteen characters leave no room for the terminating null, so this is the shortest path that
    // must be refused.
    qxrelocations::testing::relocate("libdir", std::string(16, 'x'));
    EXPECT_LT(get_relocated_dir("libdir", buffer, sizeof buffer), 0);
    qxrelocations::testing::fail("bindir", -3);
    EXPECT_EQ(get_relocated_dir("bindir", buffer, sizeof buffer), -3);
    // The four are datadir twice, libdir and bindir, so refused and failing queries count too.
    EXPECT_EQ(qxrelocations_testing_queryCount(), 4);
}

// A program run against the build finds the error-explanation files and the version file there, and keeps
// its shared state there, so that it runs for a user who may not write the system's state folders.
TEST(RelocationsStandInTest, InItsBuildFolderItAnswersTheBuildsDataConfigurationAndStateFolders) {
    ScopedRelocations relocations;
    qxrelocations_testing_answerOwnTree();
    EXPECT_EQ(relocated(get_relocated_dir, "sysconfdir"), QX_BUILD_SYSCONFDIR);
    EXPECT_EQ(relocated(get_relocated_dir, "datarootdir"), QX_BUILD_DATAROOTDIR);
    EXPECT_EQ(relocated(get_relocated_dir, "datadir"), QX_BUILD_DATAROOTDIR);
    EXPECT_EQ(relocated(get_relocated_dir, "localstatedir"), QX_BUILD_LOCALSTATEDIR);
    EXPECT_EQ(relocated(get_relocated_dir, "sharedstatedir"), QX_BUILD_LOCALSTATEDIR "/lib");
    EXPECT_TRUE(std::filesystem::is_directory(QX_BUILD_LOCALSTATEDIR "/lib"));
    for (const char* kept : {"libdir", "prefixdir"})
        EXPECT_EQ(relocated(get_relocated_dir, kept), "") << kept;
    EXPECT_TRUE(std::filesystem::is_regular_file(QX_BUILD_SYSCONFDIR "/hvsys/share/share.dir"));
    EXPECT_TRUE(std::filesystem::is_regular_file(QX_BUILD_DATAROOTDIR "/" QX_DATA_VERSION_FILE));

    qxrelocations::testing::relocate("sysconfdir", "/tmp/etc");
    EXPECT_EQ(relocated(get_relocated_dir, "sysconfdir"), "/tmp/etc") << "a test's answer comes first";
}

// unique_ptr skips its deleter for a null pointer, so a failed dlopen closes nothing.
struct LibraryCloser {
    void operator()(void* library) const { ::dlclose(library); }
};

// A copy of the library in the folder an install puts it into answers the folders of that prefix.
TEST(RelocationsStandInTest, InstalledItAnswersTheFoldersOfItsPrefix) {
    const qxxlator::test::TempDirectory tree;
    const std::filesystem::path prefix = tree.path() / "prefix";
    const std::filesystem::path folder = prefix / QX_INSTALL_PLATFORMDIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / std::filesystem::path(QX_RELOCATIONS_LIBRARY).filename();
    std::filesystem::copy_file(QX_RELOCATIONS_LIBRARY, copy);
    // The copy is a different file from the library already loaded, so the loader maps it
    // separately, and RTLD_LOCAL keeps its symbols out of other lookups. Declared after the
    // folder, it is closed before the folder object is destroyed.
    const std::unique_ptr<void, LibraryCloser> library(::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << ::dlerror();
    const auto query = reinterpret_cast<Query>(::dlsym(library.get(), "get_relocated_dir"));
    ASSERT_TRUE(query);
    // Were both pointers equal, the answers below would come from the linked library and say
    // nothing about the prefix.
    ASSERT_NE(query, &get_relocated_dir) << "the copy must be a library of its own";

    const std::string root = prefix.string();
    const struct {
        const char* name;
        std::string path;
    } kAnswers[] = {
        {"datarootdir", root + "/" QX_INSTALL_DATAROOTDIR},
        {"sysconfdir", root + "/etc"},
        {"localstatedir", root + "/var"},
        {"sharedstatedir", root + "/var/lib"},
        {"libdir", ""},
    };
    for (const auto& answer : kAnswers)
        EXPECT_EQ(relocated(query, answer.name), answer.path) << answer.name;
}

}  // namespace
