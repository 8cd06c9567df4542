/*
 * Answers where the software's directories are, mostly by looking up fixed names in one
 * process-wide RelocationTable. The std::string getters turn a lookup error into an exception,
 * while the BasicString getters for single table entries leave it in the status. getSharedDataDir
 * goes a step further: it takes the system-configuration directory from the table and reads the
 * shared path from a file below it. getTempDir and the BasicString form of getLocalStateDir do not
 * use the table at all.
 */
#include "foundation/qxsysq/InstallDirectories.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/FileSystem.h"
#include "foundation/qxsysq/RelocationTable.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"

namespace qxsysq {
namespace {

// Below the system-configuration folder ("/etc" unless relocated).
constexpr char kSharedDataFile[] = "/hvsys/share/share.dir";
constexpr char kDefaultSysconfDir[] = "/etc";
constexpr char kDefaultSharedDataDir[] = "/usr/local/hvsys/share";
constexpr char kDefaultTempDir[] = "/tmp";
constexpr char kLocalStateDir[] = "/var/local/hvsys";

// Made once and never destroyed: a call still running while the process exits finds it whole.
std::unique_ptr<RelocationTable>& installedTable() {
    // Initialisation of a local static runs once even if threads arrive together. The unique_ptr
    // inside lets the testing hook exchange the table.
    static auto& table =
        *new std::unique_ptr<RelocationTable>(std::make_unique<RelocationTable>(kRelocationLibrary));
    return table;
}

// The table is ready before any other code of the library runs.
[[maybe_unused]] const bool kTableBuiltAtLoad = installedTable() != nullptr;

const RelocationTable& table() {
    return *installedTable();
}

void getInstallDirectory(const char* name, std::string& out) {
    qxerr::Status status;
    qxhtl::BasicString value;
    table().lookUp(name, value, status);
    if (status.isError()) {
        // An exception thrown during stack unwinding can end the process, so in that case the
        // error is dropped and out keeps its old value.
        if (std::uncaught_exceptions() == 0)
            qxerr::throwStatus(status);
        return;
    }
    out.assign(value.c_str(), value.length());
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

void getPrefixDir(std::string& out) {
    getInstallDirectory("prefixdir", out);
}
void getExecPrefixDir(std::string& out) {
    getInstallDirectory("execprefixdir", out);
}
void getBinDir(std::string& out) {
    getInstallDirectory("bindir", out);
}
void getSbinDir(std::string& out) {
    getInstallDirectory("sbindir", out);
}
void getLibDir(std::string& out) {
    getInstallDirectory("libdir", out);
}
void getLib32Dir(std::string& out) {
    getInstallDirectory("lib32dir", out);
}
void getLib64Dir(std::string& out) {
    getInstallDirectory("lib64dir", out);
}
void getNativeLibDir(std::string& out) {
    getInstallDirectory("nativelibdir", out);
}
void getMultiarchLibDir(std::string& out) {
    getInstallDirectory("multiarchlibdir", out);
}
void getLibexecDir(std::string& out) {
    getInstallDirectory("libexecdir", out);
}
void getSharedStateDir(std::string& out) {
    getInstallDirectory("sharedstatedir", out);
}
void getDataRootDir(std::string& out) {
    getInstallDirectory("datarootdir", out);
}
void getDataDir(std::string& out) {
    getInstallDirectory("datadir", out);
}
void getSysconfDir(std::string& out) {
    getInstallDirectory("sysconfdir", out);
}
void getLocalStateDir(std::string& out) {
    getInstallDirectory("localstatedir", out);
}
void getRunStateDir(std::string& out) {
    getInstallDirectory("runstatedir", out);
}
void getIncludeDir(std::string& out) {
    getInstallDirectory("includedir", out);
}
void getDocDir(std::string& out) {
    getInstallDirectory("docdir", out);
}
void getInitdDir(std::string& out) {
    getInstallDirectory("initddir", out);
}

void getSharedStateDir(qxhtl::BasicString& out, qxerr::Status& status) {
    if (!status.isError())
        table().lookUp("sharedstatedir", out, status);
}

void getDataRootDir(qxhtl::BasicString& out, qxerr::Status& status) {
    if (!status.isError())
        table().lookUp("datarootdir", out, status);
}

void getMultiarchLibDir(qxhtl::BasicString& out, qxerr::Status& status) {
    if (!status.isError())
        table().lookUp("multiarchlibdir", out, status);
}

void getSharedDataDir(qxhtl::BasicString& out, qxerr::Status& status) {
    if (status.isError())
        return;
    // A separate status keeps a failed lookup from the caller: the file is then sought below /etc.
    qxerr::Status lookupStatus;
    qxhtl::BasicString file;
    table().lookUp("sysconfdir", file, lookupStatus);
    if (lookupStatus.isError())
        file.assignCString(kDefaultSysconfDir, status);
    file.append(kSharedDataFile, status);
    // An error left in status by the steps above makes this call return at once with out
    // untouched.
    readSharedDataDir(file.c_str(), out, status);
}

void getTempDir(qxhtl::BasicString& out, qxerr::Status& status) {
    // Only an unset variable gives /tmp; one that is set but empty is used as it is.
    const char* directory = std::getenv("TMPDIR");
    out.assignCString(directory ? directory : kDefaultTempDir, status);
}

void getLocalStateDir(qxhtl::BasicString& out, qxerr::Status& status) {
    out.assignCString(kLocalStateDir, status);
}

void readSharedDataDir(const char* file, qxhtl::BasicString& out, qxerr::Status& status) {
    if (status.isError())
        return;
    // Holds the read error apart from status, so that a missing or unreadable file leads to the
    // default path and not to a failure.
    qxerr::Status readStatus;
    std::vector<char> content;
    readWholeFile(file, content, readStatus);
    if (readStatus.isError()) {
        out.assignCString(kDefaultSharedDataDir, status);
        return;
    }
    const char* first = content.data();
    const char* last = content.data() + content.size();
    // Drops the zero byte that readWholeFile appends along with trailing blanks: "/srv/data", a
    // newline and the zero become "/srv/data". A file of blanks alone gives an empty range, not
    // the default.
    while (last != first && (last[-1] == '\0' || isBlank(last[-1])))
        --last;
    while (first != last && isBlank(*first))
        ++first;
    out.assignRange(first, last, status);
}

void testing::rebuildRelocationTable(const char* relocationLibrary) {
    // The new table is built before the old one is destroyed. No query may run meanwhile, as it
    // could still be using the old one.
    installedTable() = std::make_unique<RelocationTable>(relocationLibrary);
}

}  // namespace qxsysq
