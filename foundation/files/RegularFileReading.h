#pragma once

#include <cerrno>
#include <cstdio>

namespace qxfiles {

// The errno of a path that names something other than a regular file.
inline constexpr int kNotARegularFile = EINVAL;

// The regular file at path, opened for binary reading; null (errno set) when it cannot be opened or is
// anything else (kNotARegularFile). The open never waits: a pipe without a writer or a device is refused
// at once rather than blocking the caller. The caller closes the file.
std::FILE* openRegularFileForReading(const char* path);

}  // namespace qxfiles
