#pragma once

#include <cstdio>
#include <memory>

namespace impexp::detail {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The regular file of a path opened for binary reading (qxfiles::openRegularFileForReading); null when it
// cannot be opened or is anything else. A null path is refused with 0xBFFA0058 naming "fileName".
FileHandle openForReading(const char* path);

}  // namespace impexp::detail
