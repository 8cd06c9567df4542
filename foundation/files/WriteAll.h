#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

namespace qxfiles {

using WriteCall = ssize_t (*)(int descriptor, const void* data, std::size_t size);

// Writes the whole of `content` to `descriptor`, going on after a partial write and after a signal.
// Answers 0, or the errno of the write that failed. A write that takes no byte answers EIO: asking again
// would take none either, for ever. `write` is the system's unless a test scripts it.
int writeAll(int descriptor, std::string_view content, WriteCall write = ::write);

}  // namespace qxfiles
