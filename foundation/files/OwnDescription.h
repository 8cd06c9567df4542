#pragma once

namespace qxfiles {

// A new open file description of the file open on `descriptor` (read-only, close-on-exec), reached through
// /proc/self/fd so that it is the same file even when its name was removed or replaced meanwhile. A lock
// taken through a description is shared by every process that has the description: a child made by fork
// has its parent's, and takes its own locks through one of its own. Answers the descriptor, or -1 with
// errno. Any thread.
int reopenAsOwnDescription(int descriptor);

}  // namespace qxfiles
