/*
 * Splits a path at its last slash: "/a/b" gives "/a" and "b", while "/a/" gives "/a" and an empty
 * name.
 */
#include "foundation/files/PathParts.h"

namespace qxfiles {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/b" the part before the slash is empty, so the root is named outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace qxfiles
