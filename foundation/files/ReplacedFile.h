#pragma once

#include <string>

namespace qxfiles {

// Whether the name `path` (not followed) still leads to the file open on `descriptor`: a file renamed
// over it (a save, an editor, a restore) or its removal leaves the open file without the name. Answers 0
// with the answer in `leads`, or the errno of a check that failed; a missing name is no failure, it leads
// to no file. Any thread.
int nameLeadsToOpenFile(int descriptor, const std::string& path, bool& leads);

}  // namespace qxfiles
