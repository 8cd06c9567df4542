/*
 * Finds and creates the directories that hold shared files, and opens, lists and removes files in
 * them. The file operations all get their directory from sharedStateSubdirectory, which creates
 * what is missing on each call, so even a listing or a removal can make directories. It passes on
 * few creation failures itself and leaves the rest to the later open. makeDirectories is the
 * general part, creating a path and its missing parents through a function the caller supplies.
 */
#include "qxslid/utilities/SharedStateDirectory.h"

#include <dirent.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/FileSystem.h"
#include "foundation/qxsysq/InstallDirectories.h"
#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

constexpr char kDriverDirectory[] = "qx-fgen";

// Puts the cut separators back, innermost last, making each directory on the way.
void makeCutDirectories(std::string& working, const std::vector<std::size_t>& cuts,
                        MakeDirectoryFunction makeOne, qxerr::Status& status) {
    for (auto cut = cuts.rbegin(); cut != cuts.rend() && !status.isError(); ++cut) {
        working[*cut] = '/';
        makeOne(working.c_str(), status, nullptr);
    }
}

}  // namespace

// Tries the whole path first and goes up one parent at a time only while the answer is "not
// found". Once a level succeeds, the cut parts are made on the way back down.
void makeDirectories(const char* path, MakeDirectoryFunction makeOne, qxerr::Status& status, bool* existed) {
    if (status.isError())
        return;
    std::string working;
    std::vector<std::size_t> cuts;
    reportingMemoryFull(status, [&] { working = path; });
    while (!status.isError()) {
        // Each attempt has its own status, so a missing parent does not count as an error of the
        // whole call.
        qxerr::Status scratch;
        bool existedHere = false;
        makeOne(working.c_str(), scratch, &existedHere);
        if (!scratch.isError()) {
            // Only a first attempt can find the full path present; after any cut, existedHere
            // speaks of a parent.
            if (existed)
                *existed = cuts.empty() && existedHere;
            makeCutDirectories(working, cuts, makeOne, status);
            return;
        }
        // The view ends at the first NUL, so the search sees only what is left. For "/a/b/c" the
        // cuts fall at 4 and then 2, and are undone as 2, then 4.
        const std::size_t slash = std::string_view(working.c_str()).rfind('/');
        if (scratch.code != qxVelmarQXFgenPlugin::nQXAPAL000::kErrorResourceNotFound ||
            slash == std::string_view::npos) {
            qxerr::Status::mergeFrom(status, scratch);
            return;
        }
        // Writing a NUL keeps the tail in the string, so restoring one character brings back each
        // level.
        working[slash] = '\0';
        reportingMemoryFull(status, [&] { cuts.push_back(slash); });
    }
}

int sharedStateSubdirectory(const char* name, qxhtl::BasicString& path, qxerr::Status& status) {
    if (status.isError())
        return 0;
    qxhtl::BasicString root;
    qxsysq::getSharedStateDir(root, status);
    path.append(root.c_str(), status);
    path.append("/", status);
    path.append(kDriverDirectory, status);
    if (status.isError())
        return 0;
    // A failure to make the root is dropped here, since making the directory below it then fails
    // as well.
    qxerr::Status ignored;
    makeDirectories(root.c_str(), qxsysq::makeDirectory, ignored);
    qxerr::Status made;
    int refusal = qxsysq::makeSharedStateDirectory(path.c_str(), made);
    // A null or empty name stops at the driver directory.
    if (name && *name) {
        path.append("/", status);
        path.append(name, status);
        const int subdirectoryRefusal = qxsysq::makeSharedStateDirectory(path.c_str(), made);
        // The first refusal is kept, so one from the driver directory is not replaced by one from
        // the subdirectory.
        if (refusal == 0)
            refusal = subdirectoryRefusal;
    }
    // A link or a file in a shared directory's place is refused now; any other failure shows up when a
    // file in it is opened, naming that file.
    if (made.code == qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_objectNameCollision)
        qxerr::Status::mergeFrom(status, made);
    return refusal;
}

int openSharedStateObject(const char* subdirectory, const char* name, ObjectCreation creation,
                          qxsysq::SharedStateFileRequest request, qxerr::Status& status, bool* created,
                          std::string* path) {
    qxhtl::BasicString directory;
    // The request is this function's own copy. It carries the refusal along to the open, which
    // runs even when a directory was refused.
    request.directoryRefusal = sharedStateSubdirectory(subdirectory, directory, status);
    request.createIfMissing = creation != ObjectCreation::openExisting;
    std::string objectPath;
    reportingMemoryFull(status, [&] { objectPath = std::string(directory.c_str()) + "/" + name; });
    if (status.isError())
        return -1;
    bool made = false;
    const int descriptor = qxsysq::openSharedStateFile(directory.c_str(), name, request, &made, status);
    if (created)
        *created = made;
    // The path is handed over even when the open failed, so that the caller can name the file. The
    // swap leaves the caller's old string in objectPath, which is why the refusal below reads
    // *path when there is one.
    if (path)
        path->swap(objectPath);
    // Only createAnew that met an existing file goes past this point, to close it and refuse.
    if (status.isError() || made || creation != ObjectCreation::createAnew)
        return descriptor;
    ::close(descriptor);
    reportingMemoryFull(status, [&] { refuseObjectNotMadeHere(status, path ? *path : objectPath); });
    return -1;
}

void refuseObjectNotMadeHere(qxerr::Status& status, const std::string& path) {
    using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_objectNameCollision;
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_objectNameCollision)
        .addComment("a shared object that this process did not make is in the place of one of its own")
        .addUsageString("kUsageTypeFilePath", path);
}

std::vector<std::string> sharedStateFilesNamed(const char* subdirectory, const std::string& prefix,
                                               qxerr::Status& status) {
    qxhtl::BasicString folder;
    sharedStateSubdirectory(subdirectory, folder, status);
    std::vector<std::string> names;
    if (status.isError())
        return names;
    // A directory that cannot be opened gives an empty list and no error. The names come without
    // their directory, in the order readdir returns them.
    reportingMemoryFull(status, [&] {
        // The unique_ptr closes the directory even when adding a name throws.
        const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
        while (const dirent* entry = directory ? ::readdir(directory.get()) : nullptr)
            if (std::string_view(entry->d_name).starts_with(prefix))
                names.emplace_back(entry->d_name);
    });
    return names;
}

// Works as best it can: the status is local and the result of unlink is dropped, so callers learn
// nothing of a failure.
void removeSharedStateFile(const char* subdirectory, const char* name) {
    qxerr::Status status;
    qxhtl::BasicString path;
    sharedStateSubdirectory(subdirectory, path, status);
    path.append("/", status);
    path.append(name, status);
    if (!status.isError())
        ::unlink(path.c_str());
}

}  // namespace qxslid
