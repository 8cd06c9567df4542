#pragma once

#include <string>

namespace qxfiles {

// The folder that a path names its file in: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);
// The path's last component.
std::string baseNameOf(const std::string& path);

}  // namespace qxfiles
