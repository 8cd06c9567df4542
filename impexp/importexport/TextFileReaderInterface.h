#pragma once

#include <cstddef>
#include <string>

namespace impexp {

// A whole document file, read at once.
class TextFileReaderInterface {
public:
    // The content; of a file longer than maxBytes only its first maxBytes + 1 bytes, which is enough to
    // tell that it is too long without reading it all.
    virtual std::string read(std::size_t maxBytes) = 0;
    virtual ~TextFileReaderInterface() = default;
};

}  // namespace impexp
