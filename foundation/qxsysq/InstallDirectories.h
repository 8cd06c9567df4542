#pragma once

#include <string>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"

// Where the software is installed and where shared state lives. The installation directories come from
// a table built once when the library is loaded (distribution defaults, moved by the relocation library
// libqxrelocations.so.0 when it is present); a relocation that failed is reported by every query.
// Any thread may call.
namespace qxsysq {

// The relocation library, loaded by name as on an installed system.
inline constexpr char kRelocationLibrary[] = "libqxrelocations.so.0";

// The installation directories by name; each throws qxerr::Exception when the table could not be built
// (unless an exception is already propagating).
void getPrefixDir(std::string& out);        // "prefixdir"
void getExecPrefixDir(std::string& out);    // "execprefixdir"
void getBinDir(std::string& out);           // "bindir"
void getSbinDir(std::string& out);          // "sbindir"
void getLibDir(std::string& out);           // "libdir"
void getLib32Dir(std::string& out);         // "lib32dir"
void getLib64Dir(std::string& out);         // "lib64dir"
void getNativeLibDir(std::string& out);     // "nativelibdir"
void getMultiarchLibDir(std::string& out);  // "multiarchlibdir"
void getLibexecDir(std::string& out);       // "libexecdir"
void getSharedStateDir(std::string& out);   // "sharedstatedir"
void getDataRootDir(std::string& out);      // "datarootdir"
void getDataDir(std::string& out);          // "datadir"
void getSysconfDir(std::string& out);       // "sysconfdir"
void getLocalStateDir(std::string& out);    // "localstatedir" (not the form with a status below)
void getRunStateDir(std::string& out);      // "runstatedir"
void getIncludeDir(std::string& out);       // "includedir"
void getDocDir(std::string& out);           // "docdir"
void getInitdDir(std::string& out);         // "initddir"

// The same directories assigned to a BasicString, errors into the status (nothing when it already holds
// an error).
void getSharedStateDir(qxhtl::BasicString& out, qxerr::Status& status);
void getDataRootDir(qxhtl::BasicString& out, qxerr::Status& status);
void getMultiarchLibDir(qxhtl::BasicString& out, qxerr::Status& status);

// The shared-data directory of the installed software, named by the file "hvsys/share/share.dir" of the
// system-configuration directory ("/etc/hvsys/share/share.dir" where it is not relocated);
// "/usr/local/hvsys/share" when that file cannot be read.
void getSharedDataDir(qxhtl::BasicString& out, qxerr::Status& status);
// The directory named by a file like share.dir (its content without surrounding white space), the
// default when the file cannot be read.
void readSharedDataDir(const char* file, qxhtl::BasicString& out, qxerr::Status& status);
// TMPDIR, "/tmp" when it is unset.
void getTempDir(qxhtl::BasicString& out, qxerr::Status& status);
// The machine-wide state directory of the installed software: "/var/local/hvsys".
void getLocalStateDir(qxhtl::BasicString& out, qxerr::Status& status);

}  // namespace qxsysq
