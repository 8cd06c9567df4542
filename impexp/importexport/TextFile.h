#pragma once

#include <cstdio>
#include <memory>

namespace impexp::detail {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file of a path opened in `mode`; null when it cannot be. A null path is refused with 0xBFFA0058
// naming "fileName".
FileHandle openFile(const char* path, const char* mode);

}  // namespace impexp::detail
