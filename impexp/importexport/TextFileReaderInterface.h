#pragma once

#include <string>

namespace impexp {

// A whole document file, read at once.
class TextFileReaderInterface {
public:
    virtual std::string read() = 0;
    virtual ~TextFileReaderInterface() = default;
};

}  // namespace impexp
