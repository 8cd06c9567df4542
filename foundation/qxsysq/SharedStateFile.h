#pragma once

#include <sys/types.h>

#include <optional>

#include "foundation/qxerr/Status.h"

// Files and directories that several processes, perhaps of several users, share. Whoever may write a
// shared directory could plant a link or a file of its own choosing there, so nothing in one is trusted:
// a link (file or directory) is never followed, only a regular file with one name is used, and a file
// is truncated or given its mode only by the process that created it (O_CREAT | O_EXCL). A refusal is
// -52013 naming the path; a file or directory that cannot be opened is -52006 with its path and errno.
// Nothing happens when the status already holds an error. Any thread may call.
namespace qxsysq {

// Makes the directory when it is missing, readable, writable and searchable for its owner and, with
// the group's permissions, setgid and sticky bits of its parent (an administrator lets a group share a
// tree by giving its top directory to the group). An existing directory is success unless it is a link
// or not a directory. Answers 0, or the errno of the failure (0 too when the status already held an error).
int makeSharedStateDirectory(const char* path, qxerr::Status& status);

struct SharedStateFileRequest {
    bool createIfMissing = true;
    // A FIFO in place of the regular file: made by mkfifo, and anything else under the name refused.
    bool fifo = false;
    // The mode of a file this call creates; without it, read and write for whoever may write the
    // directory (its owner, and its group or everyone when the directory grants them write).
    std::optional<mode_t> mode;
    // An elaboration usage put before the path when the file cannot be opened.
    const char* usage = nullptr;
    // The errno with which making the directory was refused (makeSharedStateDirectory's answer): a
    // directory missing because of it is reported with that first refusal rather than as missing.
    int directoryRefusal = 0;
};

// An open descriptor (O_RDWR | O_CLOEXEC) of the regular file (or FIFO) `name` in the directory
// `directory`, -1 on failure. *created tells whether this call created it (an empty file with the
// requested mode).
int openSharedStateFile(const char* directory, const char* name, const SharedStateFileRequest& request,
                        bool* created, qxerr::Status& status);

}  // namespace qxsysq
