#pragma once

#include <string>
#include <string_view>

namespace qxfiles {

// Replaces the file at `path` (or creates it) with `content` so that a reader, a crash or a full disk
// finds the old file or the new one, whole, and never a part. The bytes go to an unnamed file in the
// same folder (or, where the file system has none, to "<file>.tmp-<pid>-<n>"), reach the disk, and only
// then take the target's name. A replacement keeps the permissions of the file it replaces; a new file
// gets those that creating it would give. A link is followed and kept. A device or pipe cannot be
// replaced and is written where it is. Temporary files that processes no longer running left beside the
// target are removed first.
//
// Answers 0, or the errno of the step that failed; the target is then as it was. Any thread; two
// replacements of one file at once leave one of the two contents.
int replaceFileAtomically(const std::string& path, std::string_view content);

// As replaceFileAtomically, for a file in a folder that other users may write: the path is never
// followed. A link there answers ELOOP, anything else but a regular file (a pipe, a device, a folder)
// kNotARegularFile (RegularFileReading.h); neither is written. A replacement keeps the permissions of the
// file it replaces and, as far as this process may give them, its owner and group. A folder in which this
// process may not remove the file (a sticky folder, another user's file) answers the rename's EPERM.
int replaceSharedFileAtomically(const std::string& path, std::string_view content);

}  // namespace qxfiles
