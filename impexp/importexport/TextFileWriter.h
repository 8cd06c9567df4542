#pragma once

#include <boost/noncopyable.hpp>
#include <string>

#include "impexp/importexport/TextFile.h"
#include "impexp/importexport/TextFileWriterInterface.h"

namespace impexp {

// A file created or truncated and opened for binary writing for the life of the object. A null path
// raises 0xBFFA0058 ("fileName"); a file that cannot be opened 0xBFFA0004 with the path.
class TextFileWriter : public TextFileWriterInterface, private boost::noncopyable {
public:
    explicit TextFileWriter(const char* path);

    // One write and a flush; a short write or a failing flush raises 0xBFFA0004.
    void write(const char* bytes, std::size_t count) override;

private:
    std::string path_;
    detail::FileHandle file_;
};

}  // namespace impexp
