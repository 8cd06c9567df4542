#pragma once

#include <vector>

#include "foundation/qxerr/Status.h"

// Files and directories for the install-directory layer. Failures carry the errno record and a
// "qxsysq_debug" section in the status detail. Nothing happens when the status already holds an error.
// Any thread may call.
namespace qxsysq {

// Creates one directory with mode 0700. An existing directory is success and sets *existed; an existing
// non-directory is -52013, a missing parent -52006, anything else -52008.
void makeDirectory(const char* path, qxerr::Status& status, bool* existed = nullptr);

// The regular file's bytes followed by a zero byte. The open never waits: anything but a regular file (a
// FIFO, a device, a directory) is -52013 at once; a file that cannot be opened is -52006; one whose size
// cannot be taken or that reads short is -52008.
void readWholeFile(const char* path, std::vector<char>& buffer, qxerr::Status& status);

}  // namespace qxsysq
