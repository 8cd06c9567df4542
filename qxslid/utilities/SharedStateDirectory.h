#pragma once

#include <string>
#include <vector>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxsysq/SharedStateFile.h"

// The directories below the installation's shared-state directory through which processes share
// session state. Any thread may call.
namespace qxslid {

// How a process opens a named object of the shared state (a file, a lock file, a semaphore): only when it
// exists, whether it exists or not, or only as the one who makes it. An owner makes its objects anew:
// another local user may have made one under the owner's name first, to wake, block or read the owner.
enum class ObjectCreation { openExisting, openOrCreate, createAnew };

// -52013 naming the object: something this process was to make itself was there already.
void refuseObjectNotMadeHere(qxerr::Status& status, const std::string& path);

// Makes one directory; an existing one is success and sets *existed; a missing parent is -52006.
using MakeDirectoryFunction = void (*)(const char* path, qxerr::Status& status, bool* existed);

// Makes a directory and its missing ancestors, outermost first. *existed (when given) tells whether the
// directory was there already.
void makeDirectories(const char* path, MakeDirectoryFunction makeOne, qxerr::Status& status,
                     bool* existed = nullptr);

// Appends <shared-state directory>/qx-fgen[/name] to path and makes sure the directory exists (made as
// qxsysq::makeSharedStateDirectory makes it). Failures of building the path and a link in place of either
// directory are reported; a directory that cannot be made shows up when a file in it is opened. Answers
// the errno of the first refusal on the way (0 when both directories are there), which the open of such a
// file reports (qxsysq::SharedStateFileRequest::directoryRefusal).
int sharedStateSubdirectory(const char* name, qxhtl::BasicString& path, qxerr::Status& status);

// Opens the object <shared-state directory>/qx-fgen/<subdirectory>/<name> as `request` asks, made or not
// as `creation` asks: a folder that could not be made is reported through the object's refusal, and with
// createAnew an object already there is closed and refused. Answers the descriptor (-1 on an error);
// *created (when given) tells whether this call made the object, *path (when given) gets its path.
int openSharedStateObject(const char* subdirectory, const char* name, ObjectCreation creation,
                          qxsysq::SharedStateFileRequest request, qxerr::Status& status,
                          bool* created = nullptr, std::string* path = nullptr);

// The names in <shared-state directory>/qx-fgen/<subdirectory> that begin with prefix; none when the
// folder cannot be read.
std::vector<std::string> sharedStateFilesNamed(const char* subdirectory, const std::string& prefix,
                                               qxerr::Status& status);

// Removes the name <shared-state directory>/qx-fgen/<subdirectory>/<name>, if there is one; failures are
// not reported (another process may have removed it first).
void removeSharedStateFile(const char* subdirectory, const char* name);

}  // namespace qxslid
