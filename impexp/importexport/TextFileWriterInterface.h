#pragma once

#include <cstddef>

namespace impexp {

// A document file, written at once.
class TextFileWriterInterface {
public:
    virtual void write(const char* bytes, std::size_t count) = 0;
    virtual ~TextFileWriterInterface() = default;
};

}  // namespace impexp
