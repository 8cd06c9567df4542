#include "foundation/qxsysq/InstallDirectories.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/SysqWrapper.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/RaisedException.h"

namespace qxsysq {
namespace {

using qxrelocations::testing::ScopedRelocations;

// Loading a library by this name is meant to fail, which puts the table in its fallback state.
constexpr char kAbsentLibrary[] = "libqxrelocations-absent.so.0";

// Pairs a getter with the name the relocation library knows the directory by, so that one loop can
// check the whole table.
struct Directory {
    std::string (SysqWrapper::*getter)() const;
    const char* name;
    const char* defaultValue;
};

// The 19 entries here match the query count expected after a successful rebuild. A directory added
// to the table needs a row here and a new count.
const Directory kDirectories[] = {
    {&SysqWrapper::getPrefixDir, "prefixdir", "/usr"},
    {&SysqWrapper::getExecPrefixDir, "execprefixdir", "/usr"},
    {&SysqWrapper::getBinDir, "bindir", "/usr/bin"},
    {&SysqWrapper::getSbinDir, "sbindir", "/usr/sbin"},
    {&SysqWrapper::getLibDir, "libdir", "/usr/lib"},
    {&SysqWrapper::getLib32Dir, "lib32dir", "/usr/lib"},
    {&SysqWrapper::getLib64Dir, "lib64dir", "/usr/lib64"},
    {&SysqWrapper::getNativeLibDir, "nativelibdir", "/usr/lib64"},
    {&SysqWrapper::getMultiarchLibDir, "multiarchlibdir", "/usr/lib/x86_64-linux-gnu"},
    {&SysqWrapper::getLibexecDir, "libexecdir", "/usr/libexec"},
    {&SysqWrapper::getSharedStateDir, "sharedstatedir", "/var/lib"},
    {&SysqWrapper::getDataRootDir, "datarootdir", "/usr/share"},
    {&SysqWrapper::getDataDir, "datadir", "/usr/share"},
    {&SysqWrapper::getSysconfDir, "sysconfdir", "/etc"},
    {&SysqWrapper::getLocalStateDir, "localstatedir", "/var"},
    {&SysqWrapper::getRunStateDir, "runstatedir", "/var/run"},
    {&SysqWrapper::getIncludeDir, "includedir", "/usr/include"},
    {&SysqWrapper::getDocDir, "docdir", "/usr/share/doc"},
    {&SysqWrapper::getInitdDir, "initddir", "/etc/init.d"},
};

// Each test sets the stand-in's answers and builds the table again; the defaults come back afterwards.
class InstallDirectoriesTest : public ::testing::Test {
protected:
    ScopedRelocations relocations;
    SysqWrapper_Linux directories;
    std::string temporary = (std::filesystem::temp_directory_path() / "qx-relocated").string();

    // The answers are reset before the rebuild; the other way round, the table would keep this
    // test's directories for the next one.
    void TearDown() override {
        qxrelocations_testing_reset();
        testing::rebuildRelocationTable();
    }
};

TEST_F(InstallDirectoriesTest, WithoutTheRelocationLibraryEveryDirectoryHasItsDefault) {
    // An answer is prepared although the library will not be found, so a default in the result
    // proves that it was not consulted.
    qxrelocations::testing::relocate("datarootdir", temporary);
    testing::rebuildRelocationTable(kAbsentLibrary);
    EXPECT_EQ(qxrelocations_testing_queryCount(), 0);
    for (const Directory& directory : kDirectories)
        EXPECT_EQ((directories.*directory.getter)(), directory.defaultValue) << directory.name;

    qxerr::Status status;
    qxhtl::BasicString dataRoot;
    qxhtl::BasicString sharedState;
    getDataRootDir(dataRoot, status);
    getSharedStateDir(sharedState, status);
    EXPECT_STREQ(dataRoot.c_str(), "/usr/share");
    EXPECT_STREQ(sharedState.c_str(), "/var/lib");
    EXPECT_EQ(status.code, 0);
}

TEST_F(InstallDirectoriesTest, TheStandInFoundByNameMovesOnlyTheDirectoriesItRelocates) {
    qxrelocations::testing::relocate("datarootdir", temporary);
    qxrelocations::testing::relocate("sharedstatedir", temporary + "/state");
    testing::rebuildRelocationTable();
    EXPECT_EQ(qxrelocations_testing_queryCount(), 19);
    for (const Directory& directory : kDirectories) {
        // Each directory is asked for on its own. Moving datarootdir does not move datadir or
        // docdir, although their defaults lie in or under /usr/share.
        const std::string expected = directory.name == std::string("datarootdir") ? temporary
                                     : directory.name == std::string("sharedstatedir")
                                         ? temporary + "/state"
                                         : directory.defaultValue;
        EXPECT_EQ((directories.*directory.getter)(), expected) << directory.name;
    }
    qxerr::Status status;
    // The string starts with text to show that the result replaces it.
    qxhtl::BasicString sharedState("previous text", status);
    getSharedStateDir(sharedState, status);
    EXPECT_EQ(sharedState.c_str(), temporary + "/state");
}

TEST_F(InstallDirectoriesTest, ANegativeAnswerMakesEveryQueryReportTheFailure) {
    qxrelocations::testing::relocate("prefixdir", temporary);
    // The table asks in order, prefixdir, execprefixdir, bindir, and stops at the third, hence the
    // count of 3 below.
    qxrelocations::testing::fail("bindir");
    testing::rebuildRelocationTable();
    EXPECT_EQ(qxrelocations_testing_queryCount(), 3) << "no directory after the failed one is asked";

    // datadir itself was never refused, yet its getter reports the failure, since one negative
    // answer spoils the whole table. It does not fall back to the default as it does when the
    // library is absent.
    EXPECT_EQ(qxtest::raisedCode([&] { directories.getDataDir(); }), -52006)
        << "a failed relocation must be reported";
    qxerr::Status status;
    qxhtl::BasicString dataRoot;
    getDataRootDir(dataRoot, status);
    EXPECT_EQ(status.code, -52006);
    // Through the free function the failure is just a code, with no detail text and an empty
    // directory.
    EXPECT_STREQ(status.detailText(), "");
    EXPECT_STREQ(dataRoot.c_str(), "");
}

TEST_F(InstallDirectoriesTest, TheSharedDataFileLiesInTheSystemConfigurationDirectory) {
    const qxxlator::test::TempDirectory configuration;
    // The path below the configuration directory is fixed, so relocating sysconfdir to the
    // temporary folder is enough to have this file read.
    configuration.write("hvsys/share/share.dir", " /opt/relocated/share \n");
    // The status is expected to be clean in every use below, including those where the lookup
    // falls back.
    const auto sharedData = [] {
        qxerr::Status status;
        qxhtl::BasicString directory;
        getSharedDataDir(directory, status);
        EXPECT_EQ(status.code, 0);
        return std::string(directory.c_str());
    };
    qxrelocations::testing::relocate("sysconfdir", configuration.path().string());
    testing::rebuildRelocationTable();
    EXPECT_EQ(sharedData(), "/opt/relocated/share");

    // Without the file, and when the table cannot say where the folder is, the default.
    qxrelocations::testing::relocate("sysconfdir", configuration / "elsewhere");
    testing::rebuildRelocationTable();
    EXPECT_EQ(sharedData(), "/usr/local/hvsys/share");
    // Refusing prefixdir also hides sysconfdir, because the whole table fails. Here that ends in
    // the default and not in an error.
    qxrelocations::testing::fail("prefixdir");
    testing::rebuildRelocationTable();
    EXPECT_EQ(sharedData(), "/usr/local/hvsys/share");
}

TEST_F(InstallDirectoriesTest, AFailedStatusQueriesNothing) {
    qxerr::Status status;
    // A status that already holds an error makes the call return early: the code stays -9 and the
    // string never gets a buffer.
    qxerr::Status::setCode(status, -9);
    qxhtl::BasicString directory;
    getMultiarchLibDir(directory, status);
    EXPECT_EQ(status.code, -9);
    EXPECT_FALSE(directory.hasBuffer());
}

TEST(WorkDirectoriesTest, TempDirFollowsTMPDIRAndLocalStateIsFixed) {
    const char* saved = std::getenv("TMPDIR");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    const std::string savedValue = saved ? saved : "";
    qxerr::Status status;
    qxhtl::BasicString directory;

    ::setenv("TMPDIR", "/scratch/qx", 1);
    getTempDir(directory, status);
    EXPECT_STREQ(directory.c_str(), "/scratch/qx");
    ::unsetenv("TMPDIR");
    getTempDir(directory, status);
    EXPECT_STREQ(directory.c_str(), "/tmp");
    // This is the product's own state directory, not the "localstatedir" of the table, whose
    // default is /var.
    getLocalStateDir(directory, status);
    EXPECT_STREQ(directory.c_str(), "/var/local/hvsys");
    EXPECT_EQ(status.code, 0);

    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (saved)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace qxsysq
