#pragma once

#include <cstdio>

namespace qxfiles {

// The regular file at path, opened for binary reading; null (errno set) when it cannot be opened or is
// anything else. The open never waits: a pipe without a writer or a device is refused at once rather than
// blocking the caller. The caller closes the file.
std::FILE* openRegularFileForReading(const char* path);

}  // namespace qxfiles
