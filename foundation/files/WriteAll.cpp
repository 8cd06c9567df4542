/*
 * Shrinks the view by what each write took: of 10 bytes, a first write of 4 leaves 6; empty
 * content answers 0 without a write.
 */
#include "foundation/files/WriteAll.h"

#include <cerrno>

namespace qxfiles {

int writeAll(int descriptor, std::string_view content, WriteCall write) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written > 0)
            content.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

}  // namespace qxfiles
